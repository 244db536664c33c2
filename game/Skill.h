#pragma once

// The skills on the wheel, in the order the wheel turns through them and the icon sheet shows
// them. The player starts with the first two; each freed tiger brings the next one.

namespace mirelock {

enum Skill : int {
    kExamine = 0,
    kStrength = 1,
    kElectricity = 2,
    kLiquid = 3,
    kSize = 4,
    kFire = 5,
};

// How many skills there are, and how many the player starts with.
constexpr int kSkillCount = 6;
constexpr int kStartingSkills = 2;

} // namespace mirelock
