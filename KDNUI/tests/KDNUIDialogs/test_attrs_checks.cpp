// The attribute dialog's checks of what the user typed: the part number a
// CATIA file may take, and the form values read back and checked before the
// action is asked.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATDlgCheckButton.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATIPrdProperties.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNAttrsDialog.h"
#include "KDNContextUtil.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDocUtil.h"
#include "KDNDrawingUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaUtil.h"
#include "KDNUiTestNodes.h"
#include "KDNRecordingAttrsDialog.h"

namespace attrs_checks_test {

using attrs_ok_test::ActionRecord;
using attrs_ok_test::RecordingAttrsDialog;
using kdn_test::Narrow;

// Runs the dialog's two checking methods directly, without pressing a button, so the recorded
// action plays no part. One test hands CheckForValidPartNumber name and value lists it built
// itself; the other types into the widgets and lets CheckAttributes collect the lists. Both go
// through a table of rows with a single dialog, so session attributes, typed text and shown boxes
// outlive a row and have to be set or taken again in the next. An answer for a message box is
// queued before the call that shows it, and the boxes are taken afterwards.
class AttrsChecksTest : public kdn_formframe_test::FormFrameTest {};

// Collected names and value containers, the containers freed with it.
struct Collected {
  CATListValCATUnicodeString Names;
  CATListPtrKDNAttributeValuesContainer Values;
  // Runs also when an ASSERT_ macro returns from the test early, so the containers CheckAttributes
  // put into the list are freed on that path too. The list holds plain pointers and counts from 1.
  ~Collected() {
    for (int i = 1; i <= Values.Size(); ++i) delete Values[i];
  }
};

// The part number among the collected values: characters outside the
// part-number set are shown once with the value and make it invalid.
TEST_F(AttrsChecksTest, PartNumberCheck) {
  // The return code and the flag are separate results: "AB/12" is a successful call with an
  // invalid value, while a session without the attribute name fails the call and still reports the
  // value as valid.
  const struct {
    const char* name;
    const char* session;  // the part-number attribute the session names
    const char* value;
    // Position in the name list, counted from 1. The lists hold only "x" and "pn", so a start of 3
    // lies behind both and "AB/12" is never looked at.
    int start;
    bool ok;
    bool valid;
    size_t boxes;
  } rows[] = {
      {"slash", "pn", "AB/12", 1, true, false, 1},
      {"allowed signs", "pn", "AB-12 #x_(3)", 1, true, true, 0},
      {"no part-number attribute in the form", "other", "AB/12", 1, true, true, 0},
      {"searched from the second form's names", "pn", "AB/12", 3, true, true, 0},
      {"the session names no part-number attribute", nullptr, "AB/12", 1, false, true, 0},
  };
  ActionRecord Record;
  RecordingAttrsDialog* pDialog = new RecordingAttrsDialog(Window(), &Record);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Session attributes stay stored between rows, so the row without a name has to remove what
    // the rows before it stored.
    if (row.session)
      ASSERT_EQ(S_OK,
                KDNStoreSession({{"catiaPartNumberAttribute", row.session}, {"cadPartNumberAttribute", row.session}}));
    else
      KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    CATListValCATUnicodeString Names;
    CATListPtrKDNAttributeValuesContainer Values;
    for (const char* pcName : {"x", "pn"}) {
      Names.Append(pcName);
      KDNAttributeValuesContainer* pValue = new KDNAttributeValuesContainer();
      pValue->SetIsSingleAttributeValue(TRUE, FALSE);
      // Only "pn" gets the row's value; "x" gets a harmless "v", so a box can come from the part
      // number alone.
      pValue->SetAttributeValue(pcName[0] == 'p' ? row.value : "v");
      Values.Append(pValue);
    }
    if (row.boxes) CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
    // 7 is neither TRUE nor FALSE, so a row that expects a valid value passes only if the call
    // really wrote TRUE, even where it returns a failure.
    unsigned char bValid = 7;
    const HRESULT hr = pDialog->CheckForValidPartNumber(Names, Values, &bValid, row.start);
    EXPECT_EQ(row.ok, SUCCEEDED(hr));
    KDNErrorUtil::ForgetError(hr);
    EXPECT_EQ(row.valid, bValid == TRUE);
    const auto Boxes = CATDlgNotifyDriver::TakeShownBoxes();
    // Has to stop the test on a mismatch, because the next line reads the first box.
    ASSERT_EQ(row.boxes, Boxes.size());
    if (row.boxes) EXPECT_NE(std::string::npos, Narrow(Boxes[0].text).find("AB/12")) << Narrow(Boxes[0].text);
    for (int i = 1; i <= Values.Size(); ++i) delete Values[i];
  }
  CATListPtrKDNDialogElementContainer Fields;
  CATUnicodeString usContext;
  // The form is built only now: the rows above ran on a dialog without one, so their results rest
  // on the passed lists and the session.
  ASSERT_EQ(S_OK, pDialog->Build("FrameForm"));
  ASSERT_EQ(S_OK, pDialog->GetContext(&usContext, pDialog->GetFormAttrListCont(), &Fields));
  EXPECT_EQ("File", Narrow(usContext));
  EXPECT_EQ(10, Fields.Size());
  // Only asks for the destruction; the idle loop carries it out. Both must happen before the test
  // returns, because the dialog holds a pointer to the local Record.
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// The values are read back from the widgets, then checked: both flags are
// set whichever check fails, the first empty required field is named by its
// label unless a name was already given, and a refused value is shown.
TEST_F(AttrsChecksTest, FormValuesReadAndChecked) {
  // The two flags are independent: an empty required field clears only the first and shows no box,
  // a refused file name clears only the second and shows one, and the third row does both at once.
  const struct {
    const char* name;
    const char* text;  // typed into the required text field
    const char* file;  // typed into the file-name field
    const char* missingBefore;
    bool filled;
    bool passed;
    const char* missing;
    size_t boxes;
  } rows[] = {
      {"all values acceptable", "plate", "a.CATPart", "", true, true, "", 0},
      {"a required field left empty", "", "a.CATPart", "", false, true, "fr_text", 0},
      {"empty and a refused file name", "", "a*b", "", false, false, "fr_text", 1},
      {"the first missing name kept", "", "a.CATPart", "earlier", false, true, "earlier", 0},
      {"only a refused file name", "plate", "a|b", "", true, false, "", 1},
  };
  ActionRecord Record;
  RecordingAttrsDialog* pDialog = new RecordingAttrsDialog(Window(), &Record);
  ASSERT_EQ(S_OK, pDialog->Build("FrameForm"));
  pDialog->SetVisibility(CATDlgShow);
  KDNFormAttrListCont* pCont = pDialog->GetFormAttrListCont();
  ASSERT_NE(nullptr, pCont);
  FieldOf(pCont, "fr_text")->SetRequired(TRUE);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Both fields are typed in each row, since the shared dialog would otherwise still hold the
    // text of the row before.
    ASSERT_EQ(S_OK, Type(pCont, "fr_text", row.text)) << CATDlgWidgetDriver::LastError();
    ASSERT_EQ(S_OK, Type(pCont, "fr_file", row.file)) << CATDlgWidgetDriver::LastError();
    // Drops boxes shown up to here, so the count below covers CheckAttributes alone.
    CATDlgNotifyDriver::TakeShownBoxes();
    if (row.boxes) CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
    Collected Values;
    CATListPtrKDNDialogElementContainer Fields;
    CATUnicodeString usMissing = row.missingBefore;
    unsigned char bFilled = 7, bPassed = 7;
    ASSERT_EQ(S_OK, pDialog->CheckAttributes(pCont, &Values.Names, &Values.Values, &usMissing, &bFilled, &bPassed,
                                             &Fields));
    EXPECT_EQ(row.filled, bFilled == TRUE);
    EXPECT_EQ(row.passed, bPassed == TRUE);
    EXPECT_EQ(row.missing, Narrow(usMissing));
    EXPECT_EQ(row.boxes, CATDlgNotifyDriver::TakeShownBoxes().size());
    // The typed file name was read back from its widget.
    const int iFile = Values.Names.Locate("fr_file");
    // Locate gives 0 for a missing name, which is no valid position in a list counted from 1. The
    // position found among the names also picks the value, as the two lists run in parallel.
    ASSERT_GT(iFile, 0);
    CATUnicodeString usFile;
    ASSERT_EQ(S_OK, Values.Values[iFile]->GetAttributeValue(&usFile));
    EXPECT_EQ(row.file, Narrow(usFile));
    EXPECT_EQ(Values.Names.Size(), Values.Values.Size());
    EXPECT_GE(Fields.Size(), Values.Names.Size());
  }
  // The required arguments, in order; the field list may be left out.
  Collected Values;
  CATUnicodeString usMissing;
  unsigned char bFilled = FALSE, bPassed = FALSE;
  // Each call passes null for one argument and real ones for the rest, so the error must name
  // exactly that argument. All six calls are made while the vector is built, before the first
  // comparison.
  for (const auto& [pcCondition, hr] : std::vector<std::pair<const char*, HRESULT>>{
           {"pFormAttrListCont != NULL",
            pDialog->CheckAttributes(nullptr, &Values.Names, &Values.Values, &usMissing, &bFilled, &bPassed)},
           {"pAttrNamesList != NULL",
            pDialog->CheckAttributes(pCont, nullptr, &Values.Values, &usMissing, &bFilled, &bPassed)},
           {"pAttrValuesList != NULL",
            pDialog->CheckAttributes(pCont, &Values.Names, nullptr, &usMissing, &bFilled, &bPassed)},
           {"pusMissingAttrName != NULL",
            pDialog->CheckAttributes(pCont, &Values.Names, &Values.Values, nullptr, &bFilled, &bPassed)},
           {"pbRequiredAttrsFilled != NULL",
            pDialog->CheckAttributes(pCont, &Values.Names, &Values.Values, &usMissing, nullptr, &bPassed)},
           {"pbPassedAllChecks != NULL",
            pDialog->CheckAttributes(pCont, &Values.Names, &Values.Values, &usMissing, &bFilled, nullptr)}})
    EXPECT_EQ(std::string("AssertionFailedERR_1003 ") + pcCondition, kdn_test::ErrorOrNone(hr));
  // Five of the six calls were given this list and none added to it, so the arguments are checked
  // before any value is collected.
  EXPECT_EQ(0, Values.Names.Size());
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

}  // namespace attrs_checks_test
