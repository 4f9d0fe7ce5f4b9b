// Helpers for vectors of owned raw pointers.
#pragma once

#include <vector>

namespace kx::code {

// Empties the vector and gives its storage back.
template <typename T>
void clearAndRelease(std::vector<T>& v) {
    std::vector<T>().swap(v);
}

// Deletes every non-null pointer, then empties the vector and gives its storage back.
template <typename T>
void deleteAllAndClear(std::vector<T*>& v) {
    for (T* p : v) {
        delete p;
    }
    clearAndRelease(v);
}

}  // namespace kx::code
