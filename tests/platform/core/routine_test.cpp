/*
 * Checks when coroutine routines run, wait and stop on a component. The fixture puts one probe on
 * a host node, and each test starts routines on it and steps the runtime by hand, so that every
 * expected value can be worked out in whole frames. A routine runs inside the start call up to its
 * first wait, and later steps resume it. Tests record progress in the shared trace or in local
 * counters. Since lambda coroutines read their captures from the lambda object, that object has to
 * outlive the last resume.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "probe.h"

using namespace platform;
using probe::Probe;

namespace {

class RoutineTest : public ::testing::Test {
 protected:
  // The runtime member is built before this body runs, so there is already an active scene to take
  // the host. The scene owns the node through the unique_ptr; host and probe are plain pointers
  // into it.
  RoutineTest() {
    host = SceneManager::ActiveScene()->AddRoot(std::make_unique<Node>("Host"));
    probe = host->AddComponent<Probe>();
  }
  Runtime runtime;  // 1/60 s frames
  Node* host;
  Probe* probe;
  std::vector<std::string> trace;

  // The coroutine writes through resumedAt after its wait, so the variable pointed to must still
  // exist then. A value of 0 means the routine has not resumed yet, since the tests only resume it
  // in frame 1 or later.
  Routine WaitThenMark(double seconds, uint64_t* resumedAt) {
    co_await Seconds(seconds);
    *resumedAt = Time::frameCount();
  }
};

TEST_F(RoutineTest, HalfASecondResumesInTheFirstFrameAtOrAfterIt) {
  uint64_t resumed = 0;
  probe->StartRoutine("wait", WaitThenMark(0.5, &resumed));
  // At 60 frames a second, 0.5 s is 30 frames: after 29 the wait must still hold, and the next
  // step must end it. Adding 1/60 thirty times need not give exactly 0.5, hence the tolerance on
  // the time below.
  runtime.Run(29);
  EXPECT_EQ(resumed, 0u);
  runtime.Step();
  EXPECT_EQ(resumed, 30u);
  EXPECT_NEAR(Time::time(), 0.5, 1e-9);
  EXPECT_FALSE(probe->IsRoutineRunning("wait"));
}

TEST_F(RoutineTest, ARoutineRunsAtOnceUpToItsFirstWait) {
  auto body = [this]() -> Routine {
    trace.push_back("before");
    co_await NextFrame();
    trace.push_back("after " + std::to_string(Time::frameCount()));
  };
  probe->StartRoutine("r", body());
  EXPECT_EQ(trace, std::vector<std::string>{"before"});
  runtime.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"before", "after 1"}));
}

TEST_F(RoutineTest, WaitKindsResumeInTheirPhase) {
  bool flag = false;
  auto body = [&]() -> Routine {
    co_await EndOfFrame();
    trace.push_back("eof " + std::to_string(Time::frameCount()));
    co_await Until([&] { return flag; });
    trace.push_back("until " + std::to_string(Time::frameCount()));
    co_await EndOfFrame();
    trace.push_back("eof " + std::to_string(Time::frameCount()));
    co_await EndOfFrame();  // asked during an end of frame: the next one
    trace.push_back("eof " + std::to_string(Time::frameCount()));
  };
  // Started before the frame's end: resumes at the end of frame 1.
  probe->onUpdate = [&](Probe& p) {
    // The frame check starts the routine once; without it each later update would start it again
    // under the same name.
    if (Time::frameCount() == 1) p.StartRoutine("r", body());
  };
  runtime.Run(3);
  // Set between frames 3 and 4, so the condition is first seen true in frame 4. It is tested
  // before that frame's end, which is why "eof 4" follows "until 4" in the same frame.
  flag = true;
  runtime.Run(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"eof 1", "until 4", "eof 4", "eof 5"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd) {
  auto inner = [&]() -> Routine {
    trace.push_back("inner start");
    co_await Seconds(0.1);
    trace.push_back("inner end");
  };
  auto outer = [&]() -> Routine {
    trace.push_back("outer start");
    // The inner routine starts within the same start call, so both start marks appear before any
    // step. Its 0.1 s take 6 frames, and the outer one goes on in that same frame 6 rather than
    // one later.
    co_await inner();
    trace.push_back("outer end " + std::to_string(Time::frameCount()));
  };
  probe->StartRoutine("outer", outer());
  EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
  runtime.Run(6);
  EXPECT_EQ(trace.back(), "outer end 6");
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatName) {
  int a = 0, b = 0;
  // The counter comes in as a parameter, which is kept in each coroutine's own frame, so one
  // lambda can serve both routines.
  auto loop = [](int* counter) -> Routine {
    for (;;) {
      ++*counter;
      co_await NextFrame();
    }
  };
  probe->StartRoutine("a", loop(&a));
  probe->StartRoutine("b", loop(&b));
  runtime.Run(2);
  probe->StopRoutine("a");
  runtime.Run(3);
  // Each loop counts once at the start and once a frame: a gets 1 + 2 before its stop, b gets 1 +
  // 2 + 3.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 6);
  EXPECT_FALSE(probe->IsRoutineRunning("a"));
  EXPECT_TRUE(probe->IsRoutineRunning("b"));
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  int steps = 0;
  auto body = [&]() -> Routine {
    for (;;) {
      // The stop does not cut the step short: the body still reaches its wait, and is then not
      // resumed. Step 1 is the start, step 2 is frame 1, and the other four frames add nothing.
      if (++steps == 2) probe->StopRoutine("self");
      co_await NextFrame();
    }
  };
  probe->StartRoutine("self", body());
  runtime.Run(5);
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, RoutinesStopWhenDisabledDeactivatedOrDestroyed) {
  int ticks = 0;
  auto loop = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  };
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"disabled", [&] { probe->SetEnabled(false); }},
      {"deactivated", [&] { host->SetActive(false); }},
      {"destroyed", [&] { Destroy(host); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    probe->SetEnabled(true);
    host->SetActive(true);
    ticks = 0;
    probe->StartRoutine("loop", loop());
    runtime.Step();
    c.act();
    runtime.Run(3);
    // One tick from the start and one from the single step; the three frames after the act must
    // add none.
    EXPECT_EQ(ticks, 2);
  }
}

TEST_F(RoutineTest, StartingOnAnInactiveBehaviourIsRefused) {
  LogCapture log;
  host->SetActive(false);
  bool ran = false;
  auto body = [&]() -> Routine {
    ran = true;
    co_return;
  };
  // body() makes the coroutine before the start can be refused, so ran stays false only because
  // making a Routine runs none of its code.
  probe->StartRoutine("r", body());
  EXPECT_FALSE(ran);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(RoutineTest, InvokeCancelInvokeAndInvokeRepeatingCallByName) {
  // The method is looked up by its registered name. The 0.5 s delay falls due in frame 30, and the
  // 60 further frames show that a plain Invoke calls just once.
  probe->Invoke("Bump", 0.5);
  runtime.Run(29);
  EXPECT_EQ(probe->count, 0);
  runtime.Step();
  EXPECT_EQ(probe->count, 1);
  runtime.Run(60);
  EXPECT_EQ(probe->count, 1);

  probe->count = 0;
  probe->InvokeRepeating("Bump", 0.0, 0.25);
  runtime.Run(60);  // one second: calls due at +0, +0.25, +0.5, +0.75, +1.0
  const int repeats = probe->count;
  EXPECT_EQ(repeats, 5);
  probe->CancelInvoke("Bump");
  EXPECT_FALSE(probe->IsInvoking("Bump"));
  runtime.Run(60);
  EXPECT_EQ(probe->count, repeats);

  LogCapture log;
  probe->Invoke("NoSuchMethod", 0);
  runtime.Step();
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "NoSuchMethod"));
}

TEST_F(RoutineTest, TimeScaleSlowsSecondsButNotRealSeconds) {
  uint64_t scaled = 0, real = 0;
  auto realWait = [&]() -> Routine {
    co_await RealSeconds(0.5);
    real = Time::frameCount();
  };
  // At half speed each frame adds 1/120 s of scaled time, so 0.5 s takes 60 frames, while the real
  // wait still takes 30.
  Time::SetTimeScale(0.5f);
  probe->StartRoutine("s", WaitThenMark(0.5, &scaled));
  probe->StartRoutine("r", realWait());
  runtime.Run(60);
  EXPECT_EQ(real, 30u);
  EXPECT_EQ(scaled, 60u);
}

TEST_F(RoutineTest, RoutinesThatStopTheirOwnerOrStartOthersMidStepAreSafe) {
  // A routine that disables its own behaviour runs on to its next wait, then stops.
  int afterDisable = 0;
  auto selfDisabling = [&]() -> Routine {
    co_await NextFrame();
    probe->SetEnabled(false);
    ++afterDisable;
    co_await NextFrame();
    ++afterDisable;
  };
  probe->StartRoutine("self", selfDisabling());
  runtime.Run(3);
  EXPECT_EQ(afterDisable, 1);
  EXPECT_FALSE(probe->IsRoutineRunning("self"));
  // The probe must be enabled again, or the starts below would be refused.
  probe->SetEnabled(true);

  // Stopping an outer routine while its inner one waits ends both.
  bool innerFinished = false;
  auto inner = [&]() -> Routine {
    co_await Seconds(1);
    innerFinished = true;
  };
  auto outer = [&]() -> Routine { co_await inner(); };
  probe->StartRoutine("outer", outer());
  runtime.Run(2);
  probe->StopRoutine("outer");
  // The inner wait would end after 60 frames, so 92 in all leave ample time for it to finish if it
  // were still alive.
  runtime.Run(90);
  EXPECT_FALSE(innerFinished);

  // A routine started from another's step runs at once up to its first wait.
  std::vector<std::string> order;
  auto child = [&]() -> Routine {
    order.push_back("child runs");
    co_await NextFrame();
    order.push_back("child resumes");
  };
  auto starter = [&]() -> Routine {
    co_await NextFrame();
    probe->StartRoutine("child", child());
    order.push_back("starter goes on");
  };
  probe->StartRoutine("starter", starter());
  runtime.Run(3);
  EXPECT_EQ(order, (std::vector<std::string>{"child runs", "starter goes on", "child resumes"}));
}

}  // namespace
