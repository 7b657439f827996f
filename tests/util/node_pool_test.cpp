#include "util/node_pool.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(NodePoolTest, FreedBlocksComeBackForTheirSizeClass) {
    BlockLists lists;
    void* a = lists.Take(40);
    void* b = lists.Take(40);
    ASSERT_NE(a, b);
    lists.Give(a, 40);
    EXPECT_EQ(lists.Take(33), a) << "33 and 40 bytes share the 48-byte class";
    lists.Give(b, 40);
    void* other = lists.Take(64);
    EXPECT_NE(other, b) << "another class has its own list";
    EXPECT_EQ(lists.Take(48), b);
    // Large blocks are not kept, but are handed out and taken back all the same.
    void* large = lists.Take(1 << 20);
    static_cast<char*>(large)[(1 << 20) - 1] = 1;
    lists.Give(large, 1 << 20);
    lists.Give(nullptr, 16);  // nothing to give: nothing happens
    // What the lists keep is theirs for good (the game never gives it back); here it goes.
    for (auto [p, size] : {std::pair<void*, size_t>{other, 64}, {a, 40}, {b, 48}}) {
        (void)size;
        ::operator delete(p);
    }
}

TEST(NodePoolTest, AContainerOverThePoolReusesItsNodes) {
    std::map<int, std::string, std::less<>, PoolAllocator<std::pair<const int, std::string>>> table;
    table[1] = "one";
    const void* node = &*table.find(1);
    table.erase(1);
    table[2] = "two";
    if (NodePool::Pooling()) {
        EXPECT_EQ(static_cast<const void*>(&*table.find(2)), node) << "the freed node is the next one";
    }
    PooledVector<int> list;
    for (int i = 0; i < 1000; ++i) list.push_back(i);
    EXPECT_EQ(list[999], 999);
}

}  // namespace
