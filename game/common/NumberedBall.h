#pragma once
// What the numbered balls of both modes share, on every loose ball and on the player ball: the look of
// its number from the mode's ball table, the merge of two touching balls of the same number into one of
// double the number, and on the player the spike rule: above the smallest number it halves and a ball of
// the half drops beside it; at the smallest the run fails. The two modes add their table, what a merge
// and a drop do to the player (speed or chain) and, in the endless mode, the tiers.
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <cstdint>
#include <vector>

namespace game {

class NumberedBall : public platform::Component {
public:
    bool isdeductBall = false; // a ball dropped at a spike
    bool IsPlayer = false;
    float BallScale = 1;                            // the body's settled uniform scale, from the table row
    std::int32_t BallIndex = 0;                     // row of the mode's ball table
    std::int32_t BallCurrentNo = 2;                 // set together with BallIndex
    platform::Ref<platform::MeshRenderer> Ballbody; // slot 0 colour shell, slot 1 number

    // What the ball takes from a row of its mode's ball table.
    struct RowLook {
        const platform::MaterialRef& color;
        const platform::MaterialRef& number;
        float scale;
        const platform::Ref<platform::GameObject>& ball; // template of a loose ball of the row's number
    };
    virtual RowLook Row(std::int32_t index) const = 0;

    void Awake() override;
    void OnCollisionStay(const platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider& other) override;

    // Slots 0 and 1 of this ball's own material list take the row's colour and number.
    void ChangeMaterial(std::int32_t _BallIndex);
    // The merge result: the new number, the pop from the old size to the new one, and on the player the
    // hit cue, the spark and what the mode adds.
    void NewBallData(std::int32_t newNumber, std::int32_t NewBallIndex);
    // The spike drop: the new (halved) number and size, and the dropped ball of that number. The next
    // drop is possible once the dropped ball has grown and settled, 0.7 s from now.
    void DeductNumber(std::int32_t newNumber, std::int32_t NewBallIndex);
    void Die();

    // Whether this ball merges at all (the largest number does not), and with `other`: the same number,
    // in the endless mode of the same tier too. A magnet pulls only the balls its player would merge with.
    virtual bool CanMerge() const { return true; }
    virtual bool Matches(const NumberedBall& other) const { return other.BallCurrentNo == BallCurrentNo; }

protected:
    // What the mode does just before and after a merge.
    virtual void Merging() {}
    virtual void Merged() {}
    // On the player: what a merge adds and a drop takes away (speed or chain).
    virtual void PlayerGrew() = 0;
    virtual void PlayerShrank() = 0;
    // The spike rule: whether the number can halve, what else a drop counts, and the failure.
    virtual bool CanHalve() const { return BallCurrentNo > 2; }
    virtual void Dropping() {}
    virtual void FailAtSpike(platform::GameObject& spike) = 0;
    // The halved number as the ball holds it (the endless mode wraps into the tier below).
    virtual void TakeHalvedNumber(std::int32_t newNumber) { BallCurrentNo = newNumber; }
    // The push sideways that the dropped ball gets.
    virtual float DropPush() const { return 1; }
    // What the mode does with the ball it dropped: as it appears, and once the drop has ended.
    virtual void Dropped(platform::GameObject&) {}
    virtual void DropEnded(platform::GameObject&) {}

    bool isBallInstantiate = false; // a drop is under way; a second one waits until it has ended

private:
    void DropAtSpike(platform::GameObject& spike);

    platform::Ref<NumberedBall> TempBall;
    std::vector<platform::MaterialRef> newMaterials;
};

} // namespace game
