#include "util/node_pool.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(NodePoolTest, FreedBlocksComeBackForTheirSizeClass) {
    void* a = NodePool::Take(40);
    void* b = NodePool::Take(40);
    ASSERT_NE(a, b);
    NodePool::Give(a, 40);
    EXPECT_EQ(NodePool::Take(33), a) << "33 and 40 bytes share the 48-byte class";
    NodePool::Give(b, 40);
    void* other = NodePool::Take(64);
    EXPECT_NE(other, b) << "another class has its own list";
    EXPECT_EQ(NodePool::Take(48), b);
    // Large blocks are not pooled, but are handed out and taken back all the same.
    void* large = NodePool::Take(1 << 20);
    static_cast<char*>(large)[(1 << 20) - 1] = 1;
    NodePool::Give(large, 1 << 20);
    NodePool::Give(other, 64);
    NodePool::Give(a, 40);
    NodePool::Give(b, 48);
    NodePool::Give(nullptr, 16);  // nothing to give: nothing happens
}

TEST(NodePoolTest, AContainerOverThePoolReusesItsNodes) {
    std::map<int, std::string, std::less<>, PoolAllocator<std::pair<const int, std::string>>> table;
    table[1] = "one";
    const void* node = &*table.find(1);
    table.erase(1);
    table[2] = "two";
    EXPECT_EQ(static_cast<const void*>(&*table.find(2)), node) << "the freed node is the next one";
    PooledVector<int> list;
    for (int i = 0; i < 1000; ++i) list.push_back(i);
    EXPECT_EQ(list[999], 999);
}

}  // namespace
