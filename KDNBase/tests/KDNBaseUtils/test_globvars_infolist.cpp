// Process state: the session object, the routing of messages to the
// information list or to the batch lists, and the pending error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "KDNDumpTestSupport.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNInformation.h"
#include "KDNPdmMessage.h"
#include "KDNTestSupport.h"
#include "KDNWarning.h"

namespace {

// Plain string copies of the three batch lists, so a test can compare a whole list at once,
// including its order and its duplicates.
struct BatchMessages {
  std::vector<std::string> Errors, Warnings, Infos;
};

// Taking the messages also empties the batch lists, so a second call in the same test sees only
// what was added in between. The braces fill the members in declaration order: Errors, Warnings,
// Infos.
BatchMessages TakeBatchMessages() {
  CATListValCATUnicodeString Errors, Warnings, Infos;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  return {kdn_test::Strings(Errors), kdn_test::Strings(Warnings), kdn_test::Strings(Infos)};
}

// A message object of the user-message catalogue whose text has two lines.
CATError* NewMessage(const char* iClass) {
  // The catalogue text of this key has one parameter, which the tests find again between the
  // quotes of the expected message.
  const char* pKey = "KDNMessageUtil.EnvVarNotDefined_1013";
  CATError* pMessage = nullptr;
  // The class is chosen by its exact name. Any other name, such as "CATError", gives a plain
  // CATError, which the batch test needs to show that an unlisted class is filed as an error.
  if (std::string(iClass) == "KDNError")
    pMessage = new KDNError(pKey, "KDNUserMessages");
  else if (std::string(iClass) == "KDNWarning")
    pMessage = new KDNWarning(pKey, "KDNUserMessages");
  else if (std::string(iClass) == "KDNInformation")
    pMessage = new KDNInformation(pKey, "KDNUserMessages");
  else
    pMessage = new CATError(pKey, "KDNUserMessages");
  pMessage->SetNLSParameters(1, CATUnicodeString("FIRST\nSECOND"));
  // The new object's reference goes to the caller. The tests pass it on to
  // AddMessageToInfoListDialog or CATError::GetReturn; only the pending error test releases it
  // itself.
  return pMessage;
}

// The session object is not installed by SetUp: m_pGlobal stays null until a test calls
// InstallSessionObject, so the batch tests and the failure tests run without one.
class GlobVarsInfoList : public KDNGlobVarsTest {
 protected:
  void InstallSessionObject() { m_pGlobal = KDNGVInstallGlobal(); }
  KDNGVFakeGlobal* m_pGlobal = nullptr;
};

TEST_F(GlobVarsInfoList, BatchModeCollectsTextsMessagesAndPdmMessagesByKind) {
  // Batch mode must be on before the first message. With neither batch mode nor a session object
  // the Add functions return a failure and record nothing.
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddErrorToInfoListDialog("disk full"));
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddErrorToInfoListDialog("disk full"));  // duplicates kept
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddWarningToInfoListDialog("Maß & <Gewicht>"));
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddInformationToInfoListDialog("loaded"));
  // By class; any other class is an error; several lines stay one entry.
  for (const char* pClass : {"KDNError", "KDNWarning", "KDNInformation", "CATError"})
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddMessageToInfoListDialog(NewMessage(pClass), FALSE));
  // A null message succeeds and leaves no entry: the error list below holds just the two texts,
  // the KDNError and the CATError.
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddMessageToInfoListDialog(nullptr, TRUE));

  const BatchMessages Messages = TakeBatchMessages();
  const std::string Text =
      "The environment variable or setting \"FIRST\nSECOND\" is not defined.";
  // Entries keep the order of the calls: both texts first, then the KDNError, then the plain
  // CATError, which has no list of its own.
  EXPECT_EQ(Messages.Errors, (std::vector<std::string>{"disk full", "disk full", Text, Text}));
  EXPECT_EQ(Messages.Warnings, (std::vector<std::string>{"Maß & <Gewicht>", Text}));
  EXPECT_EQ(Messages.Infos, (std::vector<std::string>{"loaded", Text}));

  // Handed over once: the next call gives empty lists and replaces the
  // outputs' content.
  CATListValCATUnicodeString Errors, Warnings, Infos;
  // The old entry tells replacing from appending: if the call appended, the sum of the sizes below
  // would be 1 instead of 0.
  Errors.Append("old");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  EXPECT_EQ(Errors.Size() + Warnings.Size() + Infos.Size(), 0);

  // A null output changes nothing.
  KDNGlobVarsUtil::AddErrorToInfoListDialog("kept");
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetBatchModeMessages(&Errors, nullptr, &Infos)),
            "AssertionFailedERR_1003 pWarningMessages != NULL");
  // The refused call had a valid list for the errors, yet "kept" is still there. The outputs are
  // therefore checked before anything is handed over.
  EXPECT_EQ(TakeBatchMessages().Errors, (std::vector<std::string>{"kept"}));
}

// Messages are filed one by one and nothing is rolled back. "one" goes to the warnings, "two" with
// the unknown type 7 is passed over, "three" goes to the errors, and "four" ends the call with an
// assertion failure, so "five" is not reached.
TEST_F(GlobVarsInfoList, PdmMessagesStopAtAnInvalidTypeAndSkipUnknownOnes) {
  KDNGlobVarsUtil::SetUseBatchMode();
  CATListValKDNPdmMessage PdmMessages;
  PdmMessages.Append(KDNPdmMessage("one", KDN_PDM_MESSAGE_TYPE_WARNING));
  PdmMessages.Append(KDNPdmMessage("two", static_cast<KDNPdmMessageType>(7)));
  PdmMessages.Append(KDNPdmMessage("three", KDN_PDM_MESSAGE_TYPE_ERROR));
  PdmMessages.Append(KDNPdmMessage("four", KDN_PDM_MESSAGE_TYPE_INVALID));
  PdmMessages.Append(KDNPdmMessage("five", KDN_PDM_MESSAGE_TYPE_INFORMATION));
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::AddMessagesToInfoListDialog(PdmMessages)),
            "AssertionFailedERR_1003 MessageType != KDN_PDM_MESSAGE_TYPE_INVALID");
  const BatchMessages Messages = TakeBatchMessages();
  EXPECT_EQ(Messages.Warnings, (std::vector<std::string>{"one"}));
  EXPECT_EQ(Messages.Errors, (std::vector<std::string>{"three"}));
  EXPECT_TRUE(Messages.Infos.empty());

  // List positions count from 1, so 4 is "four", the invalid one. The second run also files "one"
  // and "three" again; TakeBatchMessages removes them, although only the informations are
  // compared.
  PdmMessages.RemovePosition(4);
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddMessagesToInfoListDialog(PdmMessages));
  EXPECT_EQ(TakeBatchMessages().Infos, (std::vector<std::string>{"five"}));
}

TEST_F(GlobVarsInfoList, InteractiveRoutingGoesToTheSessionObject) {
  // Batch mode stays off here, which is what sends the messages to the session object.
  InstallSessionObject();
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddErrorToInfoListDialog("e"));
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddWarningToInfoListDialog("w"));
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddInformationToInfoListDialog("i"));
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddMessageToInfoListDialog(NewMessage("KDNWarning"), TRUE));
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::DeleteGlobalInfoListDialog());
  EXPECT_EQ(m_pGlobal->m_InfoList,
            (std::vector<std::string>{"E:e", "W:w", "I:i",
                                      "M1:The environment variable or setting \"FIRST\nSECOND\" is not defined."}));
  // The fake only counts the deletion and keeps what it recorded, which is why all four entries
  // could still be compared after DeleteGlobalInfoListDialog.
  EXPECT_EQ(m_pGlobal->m_InfoListDeletions, 1);
  // Nothing went to the batch lists.
  const BatchMessages Messages = TakeBatchMessages();
  EXPECT_TRUE(Messages.Errors.empty() && Messages.Warnings.empty() && Messages.Infos.empty());

  // A failing session object is returned, the message is released all the
  // same (LeakSanitizer).
  m_pGlobal->m_Fail = {"AddErrorToInfoListDialog", "AddMessageToInfoListDialog"};
  // m_Fail holds the names of the methods that shall fail. The returned error names the failed
  // call, so the two failures can be told apart by their text.
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::AddErrorToInfoListDialog("lost")),
            "HResultFailedERR_1001 spIGlobal->AddErrorToInfoListDialog");
  // AddMessageToInfoListDialog takes over the message's reference on failure as well as on
  // success, so a caller must not release the message after the call.
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::AddMessageToInfoListDialog(NewMessage("KDNError"), TRUE)),
            "HResultFailedERR_1001 spIGlobal->AddMessageToInfoListDialog");
}

TEST_F(GlobVarsInfoList, WithoutSessionObjectNothingIsRecordedAndTheFailureIsReturned) {
  // No application frame: an assertion failure.
  KDNIGlobal_var spIGlobal;
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal)),
            "AssertionFailedERR_1003 pApplicationFrame != NULL");
  // The assertion failure of GetGlobalInterface comes through with its own text. The plain E_FAIL
  // further down is instead reported as a failed call of GetGlobalInterface.
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::AddInformationToInfoListDialog("lost")),
            "AssertionFailedERR_1003 pApplicationFrame != NULL");
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetGlobalInterface(nullptr)),
            "AssertionFailedERR_1003 pspIGlobal != NULL");

  // A frame without the session object: a plain failure and its trace line.
  StartTracing("ON1");
  KDNGVFakeThing* pThing = KDNGVFakeThing::New();
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pThing);
  pThing->Release();
  HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(KDNGVErrorOf(hr), "");
  EXPECT_NE(Output().find("KDNGlobVarsUtil::GetGlobalInterface -> spIGlobalOnApplicationFrame == NULL_var !\n"),
            std::string::npos);
  // Its caller reports it as a failed call.
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::AddWarningToInfoListDialog("lost")),
            "HResultFailedERR_1001 GetGlobalInterface");
  // The batch lists are no fallback: with batch mode off, a warning that finds no session object
  // is not kept there either.
  const BatchMessages Messages = TakeBatchMessages();
  EXPECT_TRUE(Messages.Warnings.empty());
}

TEST_F(GlobVarsInfoList, NullMessageIsTracedAndAccepted) {
  StartTracing("ON1");
  // No session object is installed and batch mode is off, so S_OK also shows that the null check
  // comes before the session object is looked up.
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddMessageToInfoListDialog(nullptr, TRUE));
  EXPECT_EQ(Output(), "KDNGlobVarsUtil::AddMessageToInfoListDialog -> pMessage == NULL -> not adding message\n");
}

TEST_F(GlobVarsInfoList, LastErrorBecomesAnInformationAndIsCleared) {
  KDNGlobVarsUtil::SetUseBatchMode();
  CATError* pError = NewMessage("KDNError");
  // GetReturn ties the error object to the returned HRESULT, and this value is the key by which
  // the error is found again.
  const HRESULT hr = CATError::GetReturn(2, pError);
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddLastErrorAsInformationToInfoListDialog(hr));
  EXPECT_EQ(CATError::CATGetLastError(hr), nullptr);
  // E_FAIL has no stored error here. The call still succeeds and adds nothing, so the list below
  // has one entry and not two.
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddLastErrorAsInformationToInfoListDialog(E_FAIL));
  EXPECT_EQ(TakeBatchMessages().Infos,
            (std::vector<std::string>{"The environment variable or setting \"FIRST\nSECOND\" is not defined."}));
}

// An internal error reaches the caller's lists as a box would show it: its
// kind in plain words, without the condition or call, the source file and
// line (those are for the trace).
TEST_F(GlobVarsInfoList, AnInternalErrorIsListedWithoutItsSourceFileAndLine) {
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddMessageToInfoListDialog(
                      KDNErrorUtil::NewInternalError(KDNErrorUtil::AssertionFailedKey, "pNode != NULL", "KDNTree.cpp", 77),
                      FALSE));
  // The two internal errors take different ways. The first is passed as an object and filed by its
  // class as an error; this one is fetched through its HRESULT and listed as an information,
  // whatever its class.
  const HRESULT hr = KDNErrorUtil::HResultFailedReturn(E_FAIL, "spTree->Expand", "KDNExpand.cpp", 12);
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::AddLastErrorAsInformationToInfoListDialog(hr));
  const BatchMessages Messages = TakeBatchMessages();
  EXPECT_EQ(Messages.Errors, (std::vector<std::string>{"Internal error: the program met a state it does not expect. The trace names it."}));
  EXPECT_EQ(Messages.Infos, (std::vector<std::string>{"Internal error: a step of the program failed. The trace names the step."}));
}

// The slot stores the bare pointer: SetError takes no reference and ClearError releases none.
// Whoever sets an error must keep it alive until the slot is cleared.
TEST_F(GlobVarsInfoList, PendingErrorSlotHoldsNoReference) {
  CATError* pError = NewMessage("KDNError");
  CATError* pOut = nullptr;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetError(&pOut));
  EXPECT_EQ(pOut, nullptr);
  KDNGlobVarsUtil::SetError(pError);
  KDNGlobVarsUtil::GetError(&pOut);
  EXPECT_EQ(pOut, pError);
  KDNGlobVarsUtil::ClearError();
  KDNGlobVarsUtil::GetError(&pOut);
  EXPECT_EQ(pOut, nullptr);
  EXPECT_EQ(pError->GetMsgId(), std::string("KDNMessageUtil.EnvVarNotDefined_1013"));  // still alive
  // This is the one reference from NewMessage. It is released after ClearError, so the slot never
  // points to a deleted object.
  pError->Release();

  // The flag is TRUE before any setter call.
  EXPECT_EQ(KDNGlobVarsUtil::GetEmptyInfoListDialogBeforeNewCommand(), TRUE);
  KDNGlobVarsUtil::SetEmptyInfoListDialogBeforeNewCommand(FALSE);
  EXPECT_EQ(KDNGlobVarsUtil::GetEmptyInfoListDialogBeforeNewCommand(), FALSE);
}

}  // namespace
