#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/WriteBehind.h"

namespace {

struct Recorder final : standin::WriteBehind::Sink {
    void WriteNow(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// Every text reaches its file once and in the order given, copied or handed over; a handed text
// leaves an empty buffer behind; after Drain every text is there.
TEST(WriteBehind, EveryTextReachesItsFileInOrder) {
    standin::WriteBehind behind;
    EXPECT_TRUE(behind.Running());
    Recorder first, second;
    std::vector<std::string> expectFirst, expectSecond;
    for (int i = 0; i < 2000; ++i) {
        std::string text = std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x');
        Recorder& sink = i % 3 == 0 ? second : first;
        (i % 3 == 0 ? expectSecond : expectFirst).push_back(text);
        if (i % 2 == 0) {
            behind.Write(sink, text);
            EXPECT_FALSE(text.empty()) << "a copied text stays";
        } else {
            behind.Hand(sink, text);
            EXPECT_TRUE(text.empty()) << "a handed text leaves an empty buffer";
        }
    }
    behind.Drain();
    EXPECT_EQ(first.texts, expectFirst);
    EXPECT_EQ(second.texts, expectSecond);
}

} // namespace
