// The control file: refused lines, and which setting a call gets.

#include <gtest/gtest.h>

#include "KDNPdmPeerControl.h"

namespace {

TEST(PeerControlTest, LinesThatCannotBeReadAreRefusedWithTheirNumber) {
  struct {
    const char* text;
    const char* problem;
  } Cases[] = {
      {"exit = 300", "line 1: the exit code is no number from 0 to 255: \"300\""},
      {"exit = -1", "line 1: the exit code is negative: \"-1\""},
      {"# c\n\ndelay = soon", "line 3: the delay is neither milliseconds nor \"forever\": \"soon\""},
      {"response = half", "line 1: the response is not \"answer\", \"none\" or \"malformed\": \"half\""},
      {"marker = late", "line 1: the marker is not \"after\", \"before\", \"late MS\" or \"keep\": \"late\""},
      {"colour = red", "line 1: unknown key \"colour\""},
      {"exit 3", "line 1: no \"key = value\""},
      {"[Query", "line 1: a section is written \"[Action]\" or \"[Action#N]\""},
      {"[Query#0]", "line 1: the call of \"[Query#0]\" is no number from 1 on"},
      {"[#2]", "line 1: the call of \"[#2]\" is no number from 1 on"},
  };
  for (const auto& c : Cases) {
    // A new object for each row, so that no setting or problem of an earlier text can play a part.
    KDNPdmPeerControl Control;
    std::string Problem;
    EXPECT_FALSE(Control.Parse(c.text, Problem)) << c.text;
    EXPECT_EQ(Problem, c.problem) << c.text;
  }
}

// Every call, then the action, then the action's numbered call, key by key.
TEST(PeerControlTest, TheNarrowerSectionWinsKeyByKey) {
  KDNPdmPeerControl Control;
  std::string Problem;
  // [Query#2] stands before [Query] on purpose: the narrower section wins wherever it is in the
  // file.
  ASSERT_TRUE(Control.Parse("exit = 9\ndelay = 5\n"
                            "[Query#2]\nfault = SESSION_TIMEOUT\n"
                            "[Query]\nexit = 0\nmarker = late 250\n"
                            "[Login]\nuser = alice\npassword =  p w \n",
                            Problem))
      << Problem;
  // Call 1 merges two levels: exit 0 from [Query] replaces the general 9, while the delay of 5
  // stays because [Query] sets none. "late 250" fills both the marker and its delay.
  const KDNPdmPeerBehaviour First = Control.BehaviourFor("Query", 1);
  EXPECT_EQ(First.exitCode, 0);
  EXPECT_EQ(First.delayMilliseconds, 5);
  EXPECT_EQ(First.marker, KDNPdmPeerBehaviour::MarkerLate);
  EXPECT_EQ(First.markerDelayMilliseconds, 250);
  EXPECT_FALSE(First.WantsErrorDocument());

  // Call 2 adds the fault from its own section and keeps the rest.
  const KDNPdmPeerBehaviour Second = Control.BehaviourFor("Query", 2);
  EXPECT_TRUE(Second.hasFault);
  EXPECT_EQ(Second.faultString, "SESSION_TIMEOUT");
  EXPECT_EQ(Second.exitCode, 0) << "the action's own setting stays";
  // The numbered section holds for that one call, so call 3 has no fault again.
  EXPECT_FALSE(Control.BehaviourFor("Query", 3).WantsErrorDocument());

  // [Login] sets no exit code, so the general 9 applies.
  const KDNPdmPeerBehaviour Login = Control.BehaviourFor("Login", 1);
  EXPECT_EQ(Login.exitCode, 9);
  EXPECT_TRUE(Login.checkPassword);
  EXPECT_EQ(Login.password, "p w") << "blanks around the value go";
  // The user is checked only for actions whose settings name one.
  EXPECT_FALSE(Control.BehaviourFor("Logout", 1).checkUser);
}

}  // namespace
