// Steam file system tests follow.
