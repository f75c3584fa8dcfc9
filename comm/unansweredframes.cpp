/*
 * Keeps given-up numbers in a fixed ring of int slots; -1 marks an empty slot, so no quint16
 * number can match it.
 */
#include "comm/unansweredframes.h"

#include <algorithm>

void UnansweredFrames::remember(quint16 number)
{
    numbers[size_t(next)] = number;
    next = (next + 1) % Capacity;
}

void UnansweredFrames::forget(quint16 number)
{
    std::replace(numbers.begin(), numbers.end(), int(number), int(None));
}

bool UnansweredFrames::contains(quint16 number) const
{
    return std::find(numbers.begin(), numbers.end(), int(number)) != numbers.end();
}
