// Token-list files read through file system 0.
#include "core/str/token_list.h"

#include <gtest/gtest.h>

#include "core/fs/windows_file_system.h"
#include "tests/support/fs/temp_folder.h"

namespace kx::str {
namespace {

// Runs each test twice, with false and then true as the second constructor argument of TokenList.
// The expected tokens are the same for both, so a difference between the two settings shows up as
// a failure.
class TokenListTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { fs_ = fs::WindowsFileSystem::create(0); }
    // Reuses one file name, so a list must be built from the returned path before the next call
    // replaces the content.
    std::string write(const std::string& content) {
        dir_.writeFile("namespace.txt", content);
        return dir_.winPath() + "namespace.txt";
    }

    testing::TempFolder dir_;
    // Not used by name in the tests: holding it keeps the file system alive while lists are built
    // from bare paths.
    std::shared_ptr<fs::FileSystem> fs_;
};

TEST_P(TokenListTest, SplitsAtLineBreaksAndCommas) {
    struct Case {
        std::string content;
        std::vector<std::string> tokens;
    };
    // Empty pieces give no token, so "a,b\r\n\r\nc" yields three and ",,," none.
    const Case cases[] = {
        {"a,b\r\n\r\nc", {"a", "b", "c"}},
        {",,,", {}},
        {"", {}},
        {" x , y\n", {" x ", " y"}},  // blanks belong to the tokens
        {"default\nmenu\nforestfalls", {"default", "menu", "forestfalls"}},
    };
    for (const Case& c : cases) {
        TokenList list(write(c.content), GetParam());
        std::vector<std::string> tokens;
        for (s32 i = 0; i < list.getTokenCount(); ++i) {
            tokens.push_back(list.getToken(i));
        }
        EXPECT_EQ(tokens, c.tokens) << c.content;
    }
}

TEST_P(TokenListTest, LookupsCopiesAndMissingFiles) {
    TokenList list(write("alpha,beta,gamma"), GetParam());
    EXPECT_EQ(list.indexOf("beta"), 1);
    EXPECT_EQ(list.indexOf("delta"), -1);
    EXPECT_EQ(list.indexOf(std::wstring(L"gamma")), 2);
    EXPECT_EQ(list.indexOf(std::wstring(1, wchar_t{0xE9})), -1);
    EXPECT_EQ(list.getTokenWide(0), L"alpha");
    // Index 3 is one past the last token; out of range gives an empty string on both sides.
    EXPECT_EQ(list.getToken(3), "");
    EXPECT_EQ(list.getToken(-1), "");

    TokenList copy(list);
    EXPECT_EQ(copy.getTokenCount(), 3);
    EXPECT_EQ(copy.getToken(2), "gamma");

    TokenList missing(dir_.winPath() + "none.txt", GetParam());
    EXPECT_EQ(missing.getTokenCount(), 0);
    // Assigning over an empty list must bring the tokens along.
    missing = list;
    EXPECT_EQ(missing.getToken(1), "beta");
}

INSTANTIATE_TEST_SUITE_P(KeepText, TokenListTest, ::testing::Bool());

}  // namespace
}  // namespace kx::str
