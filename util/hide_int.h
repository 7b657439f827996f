#pragma once
// An integer kept in memory XOR-ed with a random mask, so a memory scanner does not find
// the plain value. Every write draws one mask from the shared random stream.

#include <cstdint>

class HideInt {
public:
    explicit HideInt(int32_t value = 0) { SetN(value); }

    int32_t n() const { return _value ^ r; }
    void SetN(int32_t value);

private:
    int32_t _value = 0;  // the true value XOR r
    int32_t r = 0;       // the mask
};
