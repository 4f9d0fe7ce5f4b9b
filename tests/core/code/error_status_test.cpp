/*
 * Follows errors through chains of ErrorStatus objects linked from child to parent. A child keeps
 * its error until its destructor hands it to the parent, and each level adds its context,
 * innermost first. The tests therefore close an inner scope before they look at the root. A null
 * parent makes a status that drops errors, while stored errors are collected separately from the
 * current one.
 */
#include "core/code/error_status.h"

#include <gtest/gtest.h>

namespace kx::code {
namespace {

// A fallible function as the engine writes them: a child of the caller's
// status, the fallback on error.
int failing(ErrorStatus* status, const char* message = "") {
    ErrorStatusChain<int> chain(status, -1);
    if (chain.hasError()) {
        return chain.getFallback();
    }
    chain.addError() << message;
    return chain.getFallback();
}

TEST(ErrorStatus, ChildErrorReachesRootWhenItEnds) {
    ErrorStatus root("root");
    {
        ErrorStatus child(&root, "child");
        child.addError() << "bad";
        EXPECT_TRUE(child.hasError());
        // The error is still held by the child; it moves when the scope closes.
        EXPECT_FALSE(root.hasError());
    }
    ASSERT_TRUE(root.hasError());
    EXPECT_EQ(root.getError().text, "bad");
    ASSERT_EQ(root.getError().contexts.size(), 2u);
    EXPECT_EQ(root.getError().contexts[0].text, "child");
    EXPECT_EQ(root.getError().contexts[1].text, "root");
}

TEST(ErrorStatus, NullStatusDiscardsEverything) {
    // The fallback is returned even though nobody receives the error.
    EXPECT_EQ(failing(nullptr), -1);
    ErrorStatus ignoring(nullptr, "x");
    EXPECT_TRUE(ignoring.ignoresErrors());
    ignoring.addError() << "lost";
    EXPECT_FALSE(ignoring.hasError());
}

TEST(ErrorStatus, OnlyTheFirstErrorCounts) {
    ErrorStatus root;
    failing(&root, "first");
    failing(&root, "second");
    EXPECT_EQ(root.getError().text, "first");
}

TEST(ErrorStatus, ChildOfParentInErrorStartsInErrorAndMovesNothing) {
    ErrorStatus root;
    failing(&root, "first");
    {
        // Starts in error because root already is. When it ends it must not hand anything up, or
        // root's text or its two contexts, one from failing and one from root, would change.
        ErrorStatusChain<int> chain(&root, 7);
        EXPECT_TRUE(chain.hasError());
        chain.addError() << "second";
    }
    EXPECT_EQ(root.getError().text, "first");
    EXPECT_EQ(root.getError().contexts.size(), 2u);
}

TEST(ErrorStatus, ThreeLevelsGiveThreeContextsInnermostFirst) {
    ErrorStatus root("outer");
    {
        ErrorStatus middle(&root, "middle");
        // Declared last, so destroyed first: the error passes from inner to middle and then to
        // root. The contexts depend on this order.
        ErrorStatus inner(&middle, "inner");
        inner.addError() << "x";
    }
    const auto& contexts = root.getError().contexts;
    ASSERT_EQ(contexts.size(), 3u);
    EXPECT_EQ(contexts[0].text, "inner");
    EXPECT_EQ(contexts[1].text, "middle");
    EXPECT_EQ(contexts[2].text, "outer");
}

TEST(ErrorStatus, IgnoringStatusStopsErrorButCollectsStoredOnes) {
    ErrorStatus root;
    {
        ErrorStatus ignoring(nullptr, "");
        {
            ErrorStatus child(&ignoring, "c");
            child.addError() << "e";
            // Puts "e" in the stored list and clears the current error, which makes room for "f".
            // When the child ends, "e" is collected by the ignoring parent and "f" is dropped,
            // hence the count of 1.
            child.storeError();
            child.addError() << "f";
        }
        EXPECT_FALSE(ignoring.hasError());
        EXPECT_EQ(ignoring.getStoredErrorCount(), 1);
    }
    EXPECT_FALSE(root.hasError());
}

TEST(ErrorStatus, ResetAllowsANewErrorWithItsOwnMessage) {
    ErrorStatus root;
    root.resetError();
    EXPECT_FALSE(root.hasError());
    {
        ErrorStatus child(&root, "");
        child.addError() << "old";
        // Also discards the text, so the next message is "new" and not "oldnew".
        child.resetError();
        EXPECT_FALSE(child.hasError());
        child.addError() << "new";
    }
    ASSERT_TRUE(root.hasError());
    EXPECT_EQ(root.getError().text, "new");
}

TEST(ErrorStatus, StoreErrorKeepsTextAndAncestorContexts) {
    ErrorStatus root("a");
    ErrorStatus child(&root, "b");
    child.addError() << "m";
    // The contexts are gathered up to the root at once, while the child is still alive.
    child.storeError();
    EXPECT_FALSE(child.hasError());
    const SrcPosNested stored = child.getStoredError(0);
    EXPECT_EQ(stored.text, "m");
    ASSERT_EQ(stored.contexts.size(), 2u);
    EXPECT_EQ(stored.contexts[0].text, "b");
    EXPECT_EQ(stored.contexts[1].text, "a");
    // An index outside the list gives an empty record with a null file, not a failure.
    EXPECT_TRUE(child.getStoredError(-1).contexts.empty());
    EXPECT_EQ(child.getStoredError(1).text, "");
    EXPECT_EQ(child.getStoredError(1).file, nullptr);
}

TEST(ErrorStatus, MessageSkipsEmptyContextsUnlessVerbose) {
    ErrorStatus root("z");
    {
        ErrorStatus middle(&root, "");
        ErrorStatus inner(&middle, "y");
        inner.addError() << "x";
    }
    // The short form leaves out the empty middle context. The verbose form lists it and adds
    // positions, which show as "(:0 " because none were given.
    EXPECT_EQ(root.getErrorMessage(false), "x\nIn: y\nIn: z");
    EXPECT_EQ(root.getErrorMessage(true), "x\nIn: y (:0 \nIn:  (:0 \nIn: z (:0 ");
}

TEST(ErrorStatus, RaisePositionIsKept) {
    ErrorStatus root;
    root.addError("file.cpp", 12, "fn");
    EXPECT_EQ(root.getError().getFile(), "file.cpp");
    EXPECT_EQ(root.getError().line, 12);
    EXPECT_EQ(root.getError().getFunction(), "fn");
}

TEST(ErrorStatus, SetAndAppendContext) {
    ErrorStatus root("old");
    root.appendContext() << "+more";
    {
        ErrorStatus child(&root, "");
        // An error without text still counts as an error.
        child.addError();
    }
    EXPECT_EQ(root.getError().contexts.back().text, "old+more");

    ErrorStatus other("old");
    other.setContext() << "new";
    other.addError();
    EXPECT_EQ(other.getError().contexts.back().text, "new");
    // In error, the context can no longer change.
    other.setContext() << "ignored";
    EXPECT_EQ(other.getError().contexts.back().text, "new");
}

}  // namespace
}  // namespace kx::code
