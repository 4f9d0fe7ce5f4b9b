/*
 * Checks mapVirtualKeyToChar against a table of key codes and the character expected for each,
 * with 0 for keys that yield none.
 */
#include "port/win/virtual_keys.h"

#include <gtest/gtest.h>

namespace {

using namespace port::win;

TEST(VirtualKeys, MapToUnshiftedUsCharacters) {
    // Letters are expected as capitals although no shift is involved. The last rows cover code 0
    // and 0x1FF, which lies above the one-byte range.
    const struct {
        kx::u32 vk;
        kx::u32 ch;
    } cases[] = {
        {'A', 'A'},           {'Z', 'Z'},
        {'5', '5'},           {VK_SPACE, ' '},
        {VK_RETURN, 13},      {VK_BACK, 8},
        {VK_TAB, 9},          {VK_ESCAPE, 27},
        {VK_OEM_1, ';'},      {VK_OEM_PLUS, '='},
        {VK_OEM_COMMA, ','},  {VK_OEM_MINUS, '-'},
        {VK_OEM_PERIOD, '.'}, {VK_OEM_2, '/'},
        {VK_OEM_3, '`'},      {VK_OEM_4, '['},
        {VK_OEM_5, '\\'},     {VK_OEM_6, ']'},
        {VK_OEM_7, '\''},     {VK_NUMPAD0 + 3, '3'},
        {VK_MULTIPLY, '*'},   {VK_DIVIDE, '/'},
        {VK_SHIFT, 0},        {VK_LEFT, 0},
        {VK_F1, 0},           {0, 0},
        {0x1FF, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mapVirtualKeyToChar(c.vk), c.ch) << c.vk;
    }
}

}  // namespace
