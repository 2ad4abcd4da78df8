#include "characters/Character.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace zv;
using S = Character::Status;

namespace {

// Every status a character can hold, and whether the gun may zap it there.
struct StatusCase {
    S status;
    bool zappable;
};
constexpr StatusCase kStatuses[] = {
    {S::Default, true},
    {S::Cowering, true},
    {S::Escaping, false},
    {S::Attacking, false},
    {S::Recovering, false},
    {S::BeingShot, false},
    {S::Dead, false},
    {S::Bonus_Action_Gloating, false},
    {S::Bonus_Action_Stunned, true},
};

TEST(CharacterStatus, OnlyDefaultCoweringAndStunnedAreZappableAndNeverWhileInvulnerable) {
    // Each value once, in order: the table is the whole enum.
    for (size_t i = 0; i < std::size(kStatuses); ++i)
        ASSERT_EQ(static_cast<int>(kStatuses[i].status), static_cast<int>(i));

    for (const StatusCase& c : kStatuses) {
        SCOPED_TRACE(static_cast<int>(c.status));
        Character character;
        character.SetCurrentStatus(c.status);
        EXPECT_EQ(character.IsZappable(), c.zappable);
        character.isInvulnerable = true;
        EXPECT_FALSE(character.IsZappable());
    }
}

}  // namespace
