// ParseFloat reads whole words as std::from_chars does, so the web build (whose C++ library
// has no floating from_chars) reads the movie and replay files as the desktop build does.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "util/parse_float.h"

namespace {

TEST(ParseFloatTest, AcceptsAndRefusesTheWordsFromCharsDoes) {
    struct Case {
        std::string word;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"0", true, 0.f},        {"-2.5", true, -2.5f},   {"12.", true, 12.f},    {".25", true, 0.25f},
        {"1e3", true, 1000.f},   {"-0.125e-2", true, -0.00125f},
        {"", false, 0},          {"-", false, 0},         {"+1", false, 0},       {" 1", false, 0},
        {"1 ", false, 0},        {"1e", false, 0},        {"0x10", false, 0},     {"--1", false, 0},
        {"1.5f", false, 0},      {"1e60", false, 0},      {"abc", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.word + "'");
        float value = 7.f;
        EXPECT_EQ(ParseFloat(c.word, value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : 7.f);  // a refused word leaves the value alone
#ifndef __EMSCRIPTEN__
        // Natively, the library's own reader agrees on every word.
        float expected = 7.f;
        const auto [end, error] = std::from_chars(c.word.data(), c.word.data() + c.word.size(), expected);
        EXPECT_EQ(error == std::errc() && end == c.word.data() + c.word.size(), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, expected);
        }
#endif
    }
}

TEST(ParseFloatTest, InfinityAndNanReadAsFromCharsReadsThem) {
    float value = 0;
    ASSERT_TRUE(ParseFloat("inf", value));
    EXPECT_TRUE(std::isinf(value));
    ASSERT_TRUE(ParseFloat("-inf", value));
    EXPECT_TRUE(std::isinf(value) && value < 0);
    ASSERT_TRUE(ParseFloat("nan", value));
    EXPECT_TRUE(std::isnan(value));
}

}  // namespace
