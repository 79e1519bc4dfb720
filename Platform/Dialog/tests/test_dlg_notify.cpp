// Message boxes without a user interface: the buttons each style offers, the
// answers taken from the driver's queue, the safe answer when nobody answers,
// and the record of the boxes shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATDlgNotify.h"
#include "CATDlgNotifyDriver.h"

namespace {

using Driver = CATDlgNotifyDriver;

class DlgNotifyTest : public ::testing::Test {
 protected:
  void SetUp() override { Driver::Reset(); }
  void TearDown() override { Driver::Reset(); }

  // Shows a box of the style and returns its answer.
  static int Show(CATDlgStyle iStyle, const char* iName = "") {
    CATDlgNotify* pBox = new CATDlgNotify(nullptr, iName, iStyle);
    const int Answer = pBox->DisplayBlocked("text", "title");
    pBox->RequestDelayedDestruction();
    return Answer;
  }
};

TEST_F(DlgNotifyTest, EachStyleOffersItsButtonsAndAnswersSafelyWhenNobodyAnswers) {
  struct Case {
    const char* name;
    CATDlgStyle style;
    std::vector<int> buttons;
    int unanswered;
  } Cases[] = {
      {"no button bit: OK", CATDlgNfyError, {Driver::OK}, Driver::OK},
      {"OK", CATDlgNfyOK | CATDlgNfyInformation | CATDlgWndModal, {Driver::OK}, Driver::OK},
      {"OK, Cancel", CATDlgNfyOKCancel, {Driver::OK, Driver::Cancel}, Driver::Cancel},
      {"Yes, No", CATDlgNfyYesNo | CATDlgNfyQuestion, {Driver::Yes, Driver::No}, Driver::No},
      {"Yes, No, Cancel",
       CATDlgNfyYesNoCancel | CATDlgNfyQuestion,
       {Driver::Yes, Driver::No, Driver::Cancel},
       Driver::Cancel},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    for (int Answer :
         {int(Driver::OK), int(Driver::Cancel), int(Driver::Yes), int(Driver::No), int(Driver::Closed), 7}) {
      Driver::QueueAnswer(Answer);
      const bool bOffered = std::find(c.buttons.begin(), c.buttons.end(), Answer) != c.buttons.end();
      EXPECT_EQ(bOffered ? Answer : Driver::Closed, Show(c.style)) << "queued " << Answer;
    }
    EXPECT_EQ(0, Driver::QueuedAnswers());
    EXPECT_EQ(c.unanswered, Show(c.style)) << "nothing queued";
  }
}

TEST_F(DlgNotifyTest, AnswersComeInQueueOrderAndEveryBoxIsRecorded) {
  Driver::QueueAnswer(Driver::No);
  Driver::QueueAnswer(Driver::Yes);
  EXPECT_EQ(2, Driver::QueuedAnswers());

  CATDlgNotify* pFirst = new CATDlgNotify(nullptr, "Error", CATDlgNfyYesNo | CATDlgNfyWarning);
  EXPECT_EQ(Driver::No, pFirst->DisplayBlocked("Delete \"a\"?\nsecond line", "Delete"));
  EXPECT_EQ("Delete \"a\"?\nsecond line", pFirst->GetText().ConvertToStdString());
  EXPECT_EQ("Delete", pFirst->GetTitle().ConvertToStdString());
  EXPECT_TRUE(pFirst->IsAKindOf("CATDialog"));
  pFirst->RequestDelayedDestruction();
  EXPECT_EQ(Driver::Yes, Show(CATDlgNfyYesNoCancel, "Second"));
  EXPECT_EQ(Driver::OK, Show(CATDlgNfyOK, "Third"));

  const std::vector<Driver::Box> Shown = Driver::TakeShownBoxes();
  ASSERT_EQ(3u, Shown.size());
  EXPECT_STREQ("Error", Shown[0].name.CastToCharPtr());
  EXPECT_EQ(CATDlgNfyYesNo | CATDlgNfyWarning, Shown[0].style);
  EXPECT_EQ("Delete", Shown[0].title.ConvertToStdString());
  EXPECT_EQ("Delete \"a\"?\nsecond line", Shown[0].text.ConvertToStdString());
  EXPECT_EQ(Driver::No, Shown[0].answer);
  EXPECT_STREQ("Second", Shown[1].name.CastToCharPtr());
  EXPECT_EQ(Driver::Yes, Shown[1].answer);
  EXPECT_EQ(Driver::OK, Shown[2].answer);
  EXPECT_TRUE(Driver::TakeShownBoxes().empty()) << "taking forgets them";

  Driver::QueueAnswer(Driver::Yes);
  Show(CATDlgNfyOK);
  Driver::Reset();
  EXPECT_TRUE(Driver::TakeShownBoxes().empty());
  EXPECT_EQ(0, Driver::QueuedAnswers());
}

TEST_F(DlgNotifyTest, DelayedDestructionReleasesTheOneReferenceOfTheMaker) {
  CATDlgNotify* pBox = new CATDlgNotify(nullptr, "", CATDlgNfyOK);
  pBox->AddRef();
  pBox->RequestDelayedDestruction();
  pBox->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(0u, pBox->Release()) << "the box held exactly one reference for its maker";
}

}  // namespace
