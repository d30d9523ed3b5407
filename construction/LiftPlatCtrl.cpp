/*
 * Builds the lift's motion as a state machine whose entry, step and exit hooks drive an ILiftPlat.
 * The cycle is Wait, Up, WaitDown, Down and back to Wait; InitDown is another way in that joins it
 * at Down. The resting states leave when the view's NeedUp or NeedDown agrees, the moving ones
 * when their time is over.
 */
#include "construction/LiftPlatCtrl.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "framework/TimeState.h"

namespace {

using Timed = Tarvik::TimeState<LiftPlatState, LiftPlatTrigger>;

// Time reached in this frame: what the state has counted so far plus the frame being stepped (the timed
// state adds it after its logic runs).
float Reached(const Timed& state) {
    // With 4.9 s counted and a 0.1 s frame this gives 5.0, so the height does not lag one frame
    // behind.
    return state.GetTime() + engine::Time::deltaTime();
}

}  // namespace

LiftPlatCtrl::LiftPlatCtrl(ILiftPlat* plat) : liftPlat(plat) {
    // Read through the member that the height formulas also divide by, so the motion and its state
    // end together. The hooks capture this, so the controller must stay at one address.
    auto duration = [this] { return productTime; };
    fsm.AddState(LiftPlatState::Wait, engine::fsm::State::Options{
                                          .onEnter =
                                              [this](engine::fsm::State&) {
                                                  liftPlat->SetPosY(downStart);
                                                  liftPlat->Wait();
                                              },
                                      });
    fsm.AddState(LiftPlatState::Up, std::make_unique<Timed>(
                                        duration,
                                        [this](engine::fsm::State&) {
                                            liftPlat->PlayFire(true);
                                            liftPlat->PlaySparks(true);
                                            // Arms one flame change for this rise; RisePosition
                                            // disarms it at half way.
                                            midArmed_ = true;
                                        },
                                        [this](engine::fsm::State& s) {
                                            liftPlat->SetPosY(RisePosition(Reached(static_cast<Timed&>(s))));
                                        },
                                        [this](engine::fsm::State&) {
                                            liftPlat->PlayFire(false);
                                            liftPlat->PlaySparks(false);
                                        }));
    fsm.AddState(LiftPlatState::WaitDown, engine::fsm::State::Options{
                                              .onEnter =
                                                  [this](engine::fsm::State&) {
                                                      // Snaps to the exact top, whatever height the last
                                                      // step of the rise reached.
                                                      liftPlat->SetPosY(upHigh);
                                                      liftPlat->WaitDown();
                                                  },
                                          });
    // No transition leads here, so this state is entered only as a start state.
    fsm.AddState(LiftPlatState::InitDown, engine::fsm::State::Options{
                                              .onEnter =
                                                  [this](engine::fsm::State&) {
                                                      liftPlat->SetPosY(upHigh);
                                                      liftPlat->InitDown();
                                                  },
                                          });
    fsm.AddState(LiftPlatState::Down, std::make_unique<Timed>(
                                          duration,
                                          [this](engine::fsm::State&) {
                                              liftPlat->PlaySparks(true);
                                              liftPlat->SetPosY(upHigh);
                                          },
                                          [this](engine::fsm::State& s) {
                                              // The clamp keeps a long last frame from sinking the
                                              // platform below downStart. At 2.5 s of 10, p is
                                              // 0.25 and the height is 0.085 - 55.085 * 0.25,
                                              // about -13.69.
                                              const float p = engine::Mathf::Clamp01(
                                                  Reached(static_cast<Timed&>(s)) / productTime);
                                              liftPlat->SetPosY(upHigh + (downStart - upHigh) * p);
                                          },
                                          [this](engine::fsm::State&) { liftPlat->PlaySparks(false); }));

    fsm.AddTransition(LiftPlatState::Wait, LiftPlatState::Up, [this] { return liftPlat->NeedUp(); });
    fsm.AddTransition(LiftPlatState::Up, LiftPlatState::WaitDown);
    fsm.AddTransition(LiftPlatState::WaitDown, LiftPlatState::Down, [this] { return liftPlat->NeedDown(); });
    fsm.AddTransition(LiftPlatState::InitDown, LiftPlatState::Down, [this] { return liftPlat->NeedDown(); });
    fsm.AddTransition(LiftPlatState::Down, LiftPlatState::Wait);
}

void LiftPlatCtrl::Init() {
    liftPlat->SetPosY(downStart);
    fsm.Init();
}

float LiftPlatCtrl::RisePosition(float t) {
    const float half = productTime / 2.0f;
    // With the default heights, 2.5 s gives -55 + 2.5 * 50.5 / 5 = -29.75.
    if (t < half) return downStart + t * (midHigh - downStart) / half;
    if (midArmed_) {
        midArmed_ = false;
        liftPlat->MidFire(false);
    }
    // Maps the second half onto 0 to 1: at 7.5 s the factor is 0.5 and the height -2.2075. At
    // exactly half time it is 0, which gives midHigh, so the two halves join without a jump.
    return midHigh + (upHigh - midHigh) * engine::Mathf::Clamp01(2.0f * t / productTime - 1.0f);
}
