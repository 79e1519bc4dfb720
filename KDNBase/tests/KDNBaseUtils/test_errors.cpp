// The message classes, the internal-error checks in their return, throw and
// trace-only forms, and the message factories.

#include <gtest/gtest.h>

#include <string>

#include "CATError.h"
#include "CATInternalError.h"
#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNFakeNodes.h"
#include "KDNInformation.h"
#include "KDNMessage.h"
#include "KDNMessageUtil.h"
#include "KDNTraceTestSupport.h"
#include "KDNWarning.h"

namespace {

// Runs the message and error classes and the check macros against failures made on purpose, and
// compares the errors and trace text that come out. Callee fails in a chosen way, and small
// wrapper functions pass its result through one macro form each. The error then comes back through
// CATGetLastError or as a caught ThrowSmartPtr. Each wrapper leaves the line of its check in
// g_checkLine, and the expected texts are built from that and from this path. An expected text
// must therefore be built after its wrapper has run and before the next one runs.
const std::string kFile = __FILE__;

std::string LineText(int iLine) { return std::to_string(iLine); }

// ---- the message classes ----

TEST(KDNMessageClasses, KindOfFollowsTheClassChain) {
  struct Case {
    CATError* error;
    const char* isA;
  };
  // Each object starts with one reference that belongs to this test, and the loop gives it up with
  // Release once the row is checked.
  const Case cases[] = {{new KDNMessage("K.M_1004", "KDNUserMessages"), "KDNMessage"},
                        {new KDNError("K.E_1005", "KDNUserMessages"), "KDNError"},
                        {new KDNWarning("K.W_1006", "KDNUserMessages"), "KDNWarning"},
                        {new KDNInformation("K.I_1007", "KDNUserMessages"), "KDNInformation"}};
  const char* const names[] = {"KDNMessage", "KDNError", "KDNWarning", "KDNInformation", "CATError"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isA);
    EXPECT_STREQ(c.error->IsA(), c.isA);
    for (const char* name : names) {
      // KDNMessage and CATError are expected for every row, and beyond them only the row's own
      // class. For the KDNError row the answers are yes for KDNMessage, KDNError and CATError, and
      // no for KDNWarning and KDNInformation, so the siblings must not pass for one another.
      const bool expected = std::string(name) == "KDNMessage" || std::string(name) == "CATError" ||
                            std::string(name) == c.isA;
      EXPECT_EQ(c.error->IsAKindOf(name) != 0, expected) << name;
    }
    EXPECT_FALSE(c.error->IsAKindOf("CATInternalError"));
    // Starts at a value other than the expected 0, so the check passes only if GetErrorTable
    // really writes the count.
    unsigned int count = 99;
    const CATErrorTableEntry* table = nullptr;
    c.error->GetErrorTable(&count, &table);
    EXPECT_EQ(count, 0u);
    c.error->Release();
  }
}

TEST(KDNMessageClasses, IdentifierComesFromTheKey) {
  KDNError* pError = new KDNError("KDNMessageUtil.KeyAlreadyExistsInTable_1121", "KDNUserMessages");
  // The numeric identifier is the number that ends the key: "..._1121" gives 1121. Changing the
  // digits of a key therefore changes its identifier too.
  EXPECT_EQ(pError->GetId(), 1121u);
  EXPECT_STREQ(pError->GetMsgCatalog(), "KDNUserMessages");
  pError->Release();
}

TEST(KDNMessageClasses, CloneSelfKeepsClassKeyParametersAndInformation) {
  KDNInformation* pInfo = new KDNInformation("KDNMessageUtil.SessionTimeout_1005", "KDNUserMessages");
  // The parameter count comes first and must match the values that follow. They are read back
  // below by positions that start at 1, not 0.
  pInfo->SetNLSParameters(2, CATUnicodeString("a"), CATUnicodeString("b"));
  pInfo->SetInformation("SESSION_TIMEOUT");
  CATError* pClone = pInfo->CloneSelf();
  pInfo->Release();  // the clone is independent

  ASSERT_NE(pClone, nullptr);
  EXPECT_STREQ(pClone->IsA(), "KDNInformation");
  EXPECT_STREQ(pClone->GetMsgId(), "KDNMessageUtil.SessionTimeout_1005");
  EXPECT_STREQ(pClone->GetMsgCatalog(), "KDNUserMessages");
  ASSERT_EQ(pClone->GetNLSParameterCount(), 2);
  EXPECT_EQ(pClone->GetNLSParameter(1), "a");
  EXPECT_EQ(pClone->GetNLSParameter(2), "b");
  // This has to be an ASSERT: the static_cast below is valid only when the clone really is a
  // KDNMessage, so the test must stop here otherwise.
  ASSERT_TRUE(pClone->IsAKindOf("KDNMessage"));
  EXPECT_EQ(static_cast<KDNMessage*>(pClone)->GetInformation(), "SESSION_TIMEOUT");
  pClone->Release();
}

TEST(KDNMessageClasses, OnlyAMessageCarryingTheExpiredSessionIsASessionTimeout) {
  KDNInformation* pExpired = new KDNInformation("KDNMessageUtil.SessionTimeout_1005", "KDNUserMessages");
  pExpired->SetInformation("SESSION_TIMEOUT");
  // Same class and key as the expired one. Only the information string differs, so the different
  // answers show that this string decides.
  KDNInformation* pOther = new KDNInformation("KDNMessageUtil.SessionTimeout_1005", "KDNUserMessages");
  pOther->SetInformation("SOMETHING_ELSE");
  // An error that is no KDNMessage is never taken for the expiry, whatever its key.
  CATError* pPlain = new CATError("KDNMessageUtil.SessionTimeout_1005", "KDNUserMessages");
  EXPECT_TRUE(KDNErrorUtil::IsSessionTimeout(pExpired));
  EXPECT_FALSE(KDNErrorUtil::IsSessionTimeout(pOther));
  EXPECT_FALSE(KDNErrorUtil::IsSessionTimeout(pPlain));
  EXPECT_FALSE(KDNErrorUtil::IsSessionTimeout(nullptr));
  pExpired->Release();
  pOther->Release();
  pPlain->Release();
}

TEST(KDNMessageClasses, RaiseThrowsTheObjectAndSetupRecordsTheSource) {
  KDNWarning* pWarning = new KDNWarning("KDNMessageUtil.W_1006", "KDNUserMessages");
  // Setup hands back the same object under its own class, so it can be chained onto a new
  // expression without a cast.
  KDNWarning* pSame = pWarning->Setup("here.cpp", 12);
  EXPECT_EQ(pSame, pWarning);
  EXPECT_STREQ(pWarning->GetSourceFile(), "here.cpp");
  EXPECT_EQ(pWarning->GetSourceLine(), 12);
  // There is no Release after this block because raise passes the test's reference on to the
  // exception. An extra Release would drop the object once too often.
  try {
    pWarning->raise();
    FAIL() << "raise returned";
  } catch (const CATError::ThrowSmartPtr& e) {
    EXPECT_EQ(e.Get(), pWarning);  // the exception holds the reference
  }
}

TEST(KDNMessageClasses, CannotBeCreatedByName) {
  for (const char* name : {"KDNMessage", "KDNError", "KDNWarning", "KDNInformation"}) {
    // Preset to null, so the check below shows that a refused creation leaves no object behind.
    void* p = nullptr;
    EXPECT_TRUE(FAILED(CATInstantiateComponent(name, IID_CATBaseUnknown, &p))) << name;
    EXPECT_EQ(p, nullptr);
    // The class is known by name, so the failed creation above is not merely the result of an
    // unknown name.
    ASSERT_NE(CATGetMetaClassByName(name), nullptr) << name;
  }
}

// ---- the HRESULT check ----

enum CalleeOutcome { kWarning, kInformation, kUserError, kInternal, kNone };

// Gives SCOPED_TRACE a readable label, so that a failure inside a loop over the outcomes tells
// which one it was. The default branch serves kNone.
const char* OutcomeName(CalleeOutcome iOutcome) {
  switch (iOutcome) {
    case kWarning:
      return "warning";
    case kInformation:
      return "information";
    case kUserError:
      return "error";
    case kInternal:
      return "internal error";
    default:
      return "no error";
  }
}

// The callee fails with the given outcome; *oError receives the error it set (not counted).
HRESULT Callee(CalleeOutcome iOutcome, CATError** oError) {
  CATError* pError = nullptr;
  switch (iOutcome) {
    case kWarning:
      pError = new KDNWarning("KDNMessageUtil.W_1006", "KDNUserMessages");
      break;
    case kInformation:
      pError = new KDNInformation("KDNMessageUtil.I_1007", "KDNUserMessages");
      break;
    case kUserError:
      pError = new KDNError("KDNMessageUtil.E_1008", "KDNUserMessages");
      break;
    case kInternal:
      pError = new CATInternalError("NoInterfaceERR_1002", "KDNDebugErrors");
      break;
    case kNone:
      break;
  }
  *oError = pError;
  // With kNone the failure is a bare code with no error object, the one case in which a check has
  // to make an error of its own.
  if (!pError) return E_FAIL;
  // Ties the error to the returned HRESULT, from which a check or CATGetLastError can fetch it
  // again. The place recorded is "callee.cpp", unlike this file, so the callee's place cannot be
  // mistaken for that of the check.
  return CATError::GetReturn(2, pError, nullptr, "callee.cpp", 5);
}

// Line of the check that ran last. The wrappers overwrite it on each call, so it holds only until
// the next one runs.
int g_checkLine = 0;

// A failed result leaves through the macro with a failed HRESULT, so S_OK is reached only if the
// check lets the call pass.
HRESULT ReturnForm(CalleeOutcome iOutcome, CATError** oCalleeError) {
  HRESULT hr = Callee(iOutcome, oCalleeError);
  // Must stay directly above the check: a statement on line n stores n + 1, which is what __LINE__
  // gives inside the macro. A line put between the two would make every expected text wrong by
  // one. The same holds for the other wrappers.
  g_checkLine = __LINE__ + 1;
  KDN_CHECK_HR(hr, "TSTClass::Callee");
  return S_OK;
}

// The null return is reached only when nothing was thrown, which the calling test reports as a
// failure.
CATError* ThrowForm(CalleeOutcome iOutcome, CATError** oCalleeError) {
  HRESULT hr = Callee(iOutcome, oCalleeError);
  g_checkLine = __LINE__ + 1;
  KDN_CHECK_HR_THROW(hr, "TSTClass::Callee");
  return nullptr;
}

// The macro does not leave the function here, so the result is S_OK even though the callee failed.
HRESULT TraceForm(CalleeOutcome iOutcome, CATError** oCalleeError) {
  HRESULT hr = Callee(iOutcome, oCalleeError);
  g_checkLine = __LINE__ + 1;
  KDN_CHECK_HR_TRACE(hr, "TSTClass::Callee");
  return S_OK;  // carries on
}

// Reads g_checkLine at the moment of the call, so it describes the latest check. Calling it before
// the wrapper would give the line of an earlier one.
std::string HResultLine() {
  return "TSTClass::Callee : HRESULT FAILED -> ERROR ( " + kFile + " : line " + LineText(g_checkLine) + " )\n";
}

// The error a check handed on: the callee's own, or a new HResultFailedERR_1001.
void ExpectHandedOn(CATError* iError, CalleeOutcome iOutcome, CATError* iCalleeError) {
  ASSERT_NE(iError, nullptr);
  if (iOutcome != kNone) {
    // Compares addresses, so a copy with the same key would not do. iError must still be held by
    // the caller at this point.
    EXPECT_EQ(iError, iCalleeError);  // unchanged: no internal error made
    return;
  }
  EXPECT_TRUE(iError->IsAKindOf("CATInternalError"));
  EXPECT_STREQ(iError->GetMsgId(), "HResultFailedERR_1001");
  EXPECT_STREQ(iError->GetMsgCatalog(), "KDNDebugErrors");
  EXPECT_EQ(iError->GetId(), 1001u);
  // A new internal error carries three parameters in fixed order: the text given to the macro, the
  // line, and the file. The line is passed as text, hence LineText.
  ASSERT_EQ(iError->GetNLSParameterCount(), 3);
  EXPECT_EQ(iError->GetNLSParameter(1), "TSTClass::Callee");
  EXPECT_EQ(iError->GetNLSParameter(2), LineText(g_checkLine).c_str());
  EXPECT_EQ(iError->GetNLSParameter(3), kFile.c_str());
}

const CalleeOutcome kOutcomes[] = {kWarning, kInformation, kUserError, kInternal, kNone};

// Traces at "ON1" from the start, so each test can compare the written lines without switching the
// trace on itself.
class InternalErrorChecks : public KDNTraceTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since StartTracing relies on the fixture being prepared.
    KDNTraceTest::SetUp();
    StartTracing("ON1");
  }
};

TEST_F(InternalErrorChecks, ReturnFormHandsOnTheCalleesErrorAndTracesAlways) {
  for (CalleeOutcome outcome : kOutcomes) {
    SCOPED_TRACE(OutcomeName(outcome));
    CATError* pCalleeError = nullptr;
    HRESULT hr = ReturnForm(outcome, &pCalleeError);
    ASSERT_TRUE(FAILED(hr));
    CATError* pError = CATError::CATGetLastError(hr);
    ExpectHandedOn(pError, outcome, pCalleeError);
    // CATGetLastError hands over a reference, so the test has to release it, and only after
    // ExpectHandedOn has looked at the object.
    if (pError) pError->Release();
    // Each round expects exactly one line, so Output must give only what was written since it was
    // last read. Leaving out a read would carry this text into the next round.
    EXPECT_EQ(Output(), HResultLine());
  }
}

TEST_F(InternalErrorChecks, ThrowFormThrowsTheErrorAndIsSilentForWarningsAndInformations) {
  for (CalleeOutcome outcome : kOutcomes) {
    SCOPED_TRACE(OutcomeName(outcome));
    CATError* pCalleeError = nullptr;
    try {
      ThrowForm(outcome, &pCalleeError);
      ADD_FAILURE() << "nothing thrown";
    } catch (const CATError::ThrowSmartPtr& e) {
      // Checked inside the handler, while the caught pointer still holds the error.
      ExpectHandedOn(e.Get(), outcome, pCalleeError);
    }
    // Severity matters only in this form. A thrown warning or information writes nothing, whereas
    // the return form writes its line for the same two outcomes.
    const bool silent = outcome == kWarning || outcome == kInformation;
    EXPECT_EQ(Output(), silent ? std::string() : HResultLine());
  }
}

TEST_F(InternalErrorChecks, TraceFormWritesTheCatalogueMessageAndCarriesOn) {
  const std::string atCheck = " File:[" + kFile + "], Line:[";
  for (CalleeOutcome outcome : kOutcomes) {
    SCOPED_TRACE(OutcomeName(outcome));
    CATError* pCalleeError = nullptr;
    EXPECT_EQ(TraceForm(outcome, &pCalleeError), S_OK);
    const std::string line = LineText(g_checkLine);
    switch (outcome) {
      case kWarning:
        // The message text is the key itself here, followed by the place of the check.
        EXPECT_EQ(Output(), "KDNMessageUtil.W_1006" + atCheck + line + "]\n");
        break;
      case kInternal:
        // Callee set no parameters on this error, so the placeholders /p1, /p2 and /p3 stay in the
        // text as they are.
        EXPECT_EQ(Output(), "Internal error: /p1 is not available (line /p2 of /p3)." + atCheck + line + "]\n");
        break;
      case kNone:
        // The check made this error and filled in its parameters, so line and file are already
        // part of the sentence and the place is not added a second time.
        EXPECT_EQ(Output(),
                  "Internal error: the call TSTClass::Callee failed (line " + line + " of " + kFile + ").\n");
        break;
      default:
        // For the information and the user error only the place at the end is checked, not the
        // message text before it.
        EXPECT_NE(Output().find(atCheck + line + "]\n"), std::string::npos);
    }
  }
}

TEST_F(InternalErrorChecks, SucceedingCallsPassEveryForm) {
  // S_FALSE is a success code. The checks must test for failure, not for a difference from S_OK.
  HRESULT hr = S_FALSE;
  KDN_CHECK_HR_TRACE(hr, "never");
  // The return type is spelled out because KDN_CHECK_HR returns an HRESULT from the function
  // around it, here the lambda itself.
  auto f = [](HRESULT iHR) -> HRESULT {
    KDN_CHECK_HR(iHR, "never");
    KDN_CHECK_HR_THROW(iHR, "never");
    return S_OK;
  };
  EXPECT_EQ(f(S_OK), S_OK);
  // The result is S_OK and not S_FALSE: the checks let the value pass and the last return supplies
  // the answer.
  EXPECT_EQ(f(S_FALSE), S_OK);
  EXPECT_EQ(Output(), "");
}

// ---- the null-handle and assertion checks ----

HRESULT NullHandleReturn(const CATBaseUnknown_var& spINothing) {
  g_checkLine = __LINE__ + 1;
  // The macro puts its argument into the message as written, so the parameter name spINothing is
  // part of the expected texts. Renaming it means changing them too.
  KDN_CHECK_VAR(spINothing);
  return S_OK;
}

void NullHandleThrow(const CATBaseUnknown_var& spINothing) {
  g_checkLine = __LINE__ + 1;
  KDN_CHECK_VAR_THROW(spINothing);
}

void NullHandleTrace(const CATBaseUnknown_var& spINothing) {
  g_checkLine = __LINE__ + 1;
  KDN_CHECK_VAR_TRACE(spINothing);
}

HRESULT AssertionReturn(const int* piValue) {
  g_checkLine = __LINE__ + 1;
  // The condition is quoted word for word in the error, so writing nullptr for NULL here would
  // break the expected "piValue != NULL".
  KDN_CHECK_ASSERT(piValue != NULL);
  return S_OK;
}

void AssertionThrow(const int* piValue) {
  g_checkLine = __LINE__ + 1;
  KDN_CHECK_ASSERT_THROW(piValue != NULL);
}

void AssertionTrace(const int* piValue) {
  g_checkLine = __LINE__ + 1;
  KDN_CHECK_ASSERT_TRACE(piValue != NULL);
}

// Checks an error made by the check itself against the latest g_checkLine. Call it before another
// wrapper runs, or the line parameter will not match.
void ExpectNewInternalError(CATError* iError, const char* iKey, unsigned int iId, const char* iText) {
  ASSERT_NE(iError, nullptr);
  EXPECT_TRUE(iError->IsAKindOf("CATInternalError"));
  EXPECT_STREQ(iError->GetMsgId(), iKey);
  EXPECT_EQ(iError->GetId(), iId);
  ASSERT_EQ(iError->GetNLSParameterCount(), 3);
  EXPECT_EQ(iError->GetNLSParameter(1), iText);
  EXPECT_EQ(iError->GetNLSParameter(2), LineText(g_checkLine).c_str());
  EXPECT_EQ(iError->GetNLSParameter(3), kFile.c_str());
}

TEST_F(InternalErrorChecks, NullHandleCheckInItsThreeForms) {
  const CATBaseUnknown_var spINothing;
  HRESULT hr = NullHandleReturn(spINothing);
  CATError* pError = CATError::CATGetLastError(hr);
  ExpectNewInternalError(pError, "NoInterfaceERR_1002", 1002, "spINothing");
  if (pError) pError->Release();
  // The lambda runs on the spot, after NullHandleReturn has set the line. It needs no capture
  // because it uses only variables at namespace scope.
  const std::string expected = [] {
    return "spINothing == NULL_var -> ERROR ( " + kFile + " : line " + LineText(g_checkLine) + " )\n";
  }();
  EXPECT_EQ(Output(), expected);

  try {
    NullHandleThrow(spINothing);
    ADD_FAILURE() << "nothing thrown";
  } catch (const CATError::ThrowSmartPtr& e) {
    ExpectNewInternalError(e.Get(), "NoInterfaceERR_1002", 1002, "spINothing");
  }
  // The same wording as for the return form, but the line is now that of the check in
  // NullHandleThrow.
  EXPECT_EQ(Output(), "spINothing == NULL_var -> ERROR ( " + kFile + " : line " + LineText(g_checkLine) + " )\n");

  NullHandleTrace(spINothing);
  // The trace form writes the catalogue sentence instead of the "-> ERROR" line of the other two
  // forms.
  EXPECT_EQ(Output(), "Internal error: spINothing is not available (line " + LineText(g_checkLine) + " of " +
                          kFile + ").\n");

  // A handle that holds an object passes.
  CATBaseUnknown_var spIObject = new CATBaseUnknown();
  // The handle keeps its own reference, so the one from new is given back here. The object then
  // lives until the handle goes out of scope.
  spIObject->Release();
  EXPECT_EQ(NullHandleReturn(spIObject), S_OK);
  NullHandleThrow(spIObject);
  NullHandleTrace(spIObject);
  // Read once after all three forms, so a stray line from any of them would show.
  EXPECT_EQ(Output(), "");
}

TEST_F(InternalErrorChecks, AssertionCheckInItsThreeForms) {
  HRESULT hr = AssertionReturn(nullptr);
  CATError* pError = CATError::CATGetLastError(hr);
  ExpectNewInternalError(pError, "AssertionFailedERR_1003", 1003, "piValue != NULL");
  if (pError) pError->Release();
  EXPECT_EQ(Output(),
            "piValue != NULL : assertion FAILED -> ERROR ( " + kFile + " : line " + LineText(g_checkLine) + " )\n");

  try {
    AssertionThrow(nullptr);
    ADD_FAILURE() << "nothing thrown";
  } catch (const CATError::ThrowSmartPtr& e) {
    ExpectNewInternalError(e.Get(), "AssertionFailedERR_1003", 1003, "piValue != NULL");
  }
  EXPECT_EQ(Output(),
            "piValue != NULL : assertion FAILED -> ERROR ( " + kFile + " : line " + LineText(g_checkLine) + " )\n");

  AssertionTrace(nullptr);
  EXPECT_EQ(Output(), "Internal error: the condition piValue != NULL does not hold (line " +
                          LineText(g_checkLine) + " of " + kFile + ").\n");

  // Only the address counts, since the condition tests the pointer and not the value.
  const int value = 1;
  EXPECT_EQ(AssertionReturn(&value), S_OK);
  AssertionThrow(&value);
  AssertionTrace(&value);
  EXPECT_EQ(Output(), "");
}

// Uses the base fixture and not InternalErrorChecks, because each row has to start the trace at
// its own level.
TEST_F(KDNTraceTest, CheckLinesFollowTheErrorGate) {
  struct Case {
    const char* level;
    bool written;
  };
  // A null level means that tracing is off, the only row in which no line is expected.
  const Case cases[] = {{nullptr, false}, {"ON1", true}, {"ON2", true}, {"ON3", true}, {"ONT", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level ? c.level : "off");
    StartTracing(c.level);
    CATError* pCalleeError = nullptr;
    // kNone makes the check build its own error, so this also shows that building it does not
    // depend on the trace being on.
    HRESULT hr = ReturnForm(kNone, &pCalleeError);
    // The error is returned whatever the level.
    CATError* pError = CATError::CATGetLastError(hr);
    EXPECT_NE(pError, nullptr);
    if (pError) pError->Release();
    EXPECT_EQ(Output(), c.written ? HResultLine() : std::string());
  }
}

TEST(KDNReturns, SuccessPlainFailureAndErrorReturn) {
  auto ok = []() -> HRESULT { KDN_RETURN_OK; };
  auto fail = []() -> HRESULT { KDN_RETURN_FAIL; };
  auto error = []() -> HRESULT { KDN_RETURN_ERROR(new KDNError("KDNMessageUtil.E_1008", "KDNUserMessages")); };
  EXPECT_EQ(ok(), S_OK);
  // Made before the plain failure on purpose: its error is still waiting when fail() runs.
  // Swapping the two calls would leave nothing over for the check below to find.
  HRESULT hrError = error();
  ASSERT_TRUE(FAILED(hrError));
  HRESULT hrFail = fail();
  ASSERT_TRUE(FAILED(hrFail));
  // A plain failure carries no error, not even one left over from before.
  EXPECT_EQ(CATError::CATGetLastError(hrFail), nullptr);
  // The earlier error can still be fetched through its own HRESULT, so the plain failure in
  // between has not discarded it.
  CATError* pError = CATError::CATGetLastError(hrError);
  ASSERT_NE(pError, nullptr);
  EXPECT_TRUE(pError->IsAKindOf("KDNError"));
  pError->Release();
}

// ---- message factories ----

TEST(KDNMessageFactories, EnvVarNotDefinedAndKeyAlreadyExists) {
  CATError* pWarning = KDNMessageUtil::EnvVarNotDefinedWarning("KDN_XMAP");
  ASSERT_NE(pWarning, nullptr);
  EXPECT_STREQ(pWarning->IsA(), "KDNWarning");
  EXPECT_STREQ(pWarning->GetMsgId(), "KDNMessageUtil.EnvVarNotDefined_1013");
  EXPECT_STREQ(pWarning->GetMsgCatalog(), "KDNUserMessages");
  EXPECT_EQ(pWarning->GetId(), 1013u);
  EXPECT_EQ(pWarning->GetNLSMessage(), "The environment variable or setting \"KDN_XMAP\" is not defined.");

  CATError* pError = KDNMessageUtil::KeyAlreadyExistsInTableError("part|4711");
  ASSERT_NE(pError, nullptr);
  EXPECT_STREQ(pError->IsA(), "KDNError");
  EXPECT_STREQ(pError->GetMsgId(), "KDNMessageUtil.KeyAlreadyExistsInTable_1121");
  EXPECT_EQ(pError->GetNLSMessage(), "The key \"part|4711\" already exists in the table.");

  // Each call makes a new object.
  CATError* pOther = KDNMessageUtil::KeyAlreadyExistsInTableError("other");
  ASSERT_NE(pOther, nullptr);
  EXPECT_NE(pOther, pError);
  pError->Release();
  // Read after the first error was released, which shows that the second does not depend on it.
  EXPECT_EQ(pOther->GetNLSParameter(1), "other");
  pOther->Release();
  pWarning->Release();
}

TEST(KDNMessageFactories, CouldNotRetrieveCatiaFilesTakesThePartsLabel) {
  struct Case {
    const char* description;  // null: no node
    bool descriptionFails;
    const char* key;
    const char* parameter;
  };
  // The label is the description if there is one. A missing node gives "<NULL_var>" and a failing
  // description "'?KDN-Node?'". In the last row the key DEFAULT_ROOT_NODE wins over the
  // description "Root".
  const Case cases[] = {
      {nullptr, false, "", "<NULL_var>"},
      {"Bracket 4711 A.1", false, "K1", "Bracket 4711 A.1"},
      {"", true, "K2", "'?KDN-Node?'"},
      {"Root", false, "DEFAULT_ROOT_NODE", "'default root node'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    KDNIPdmObjNode_var spPart;
    // Without a description the handle stays null, which is how the first row passes no part at
    // all.
    if (c.description) spPart = KDNFakePdmObjNode::Make(c.description, c.key, c.descriptionFails);
    CATError* pWarning = KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartWarning(spPart);
    ASSERT_NE(pWarning, nullptr);
    EXPECT_STREQ(pWarning->IsA(), "KDNWarning");
    EXPECT_STREQ(pWarning->GetMsgId(), "KDNMessageUtil.CouldNotRetrieveCatiaFilesRelatedToPart_1135");
    EXPECT_EQ(pWarning->GetNLSParameter(1), c.parameter);
    EXPECT_EQ(pWarning->GetNLSMessage().ConvertToStdString(),
              std::string("The CATIA files related to the part ") + c.parameter + " could not be retrieved.");
    pWarning->Release();
  }
}

// What a user reads of an internal error (a box, the information list, an
// answer to another program) says its kind in plain words: neither the call,
// the handle nor the condition, nor the source file or line, which the
// message the trace writes keeps. A user message is read as it is.
TEST(KDNErrorUtilUserText, AnInternalErrorIsReadWithoutItsCode) {
  const struct {
    const char* pcKey;
    const char* pcText;
  } Rows[] = {
      {KDNErrorUtil::HResultFailedKey, "Internal error: a step of the program failed. The trace names the step."},
      {KDNErrorUtil::NoInterfaceKey, "Internal error: a part of the program needed here is missing. The trace names it."},
      {KDNErrorUtil::AssertionFailedKey,
       "Internal error: the program met a state it does not expect. The trace names it."},
  };
  const char* const pcCode = "iIndex >= 1 && iIndex <= m_QueryResultObjects.Size()";
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.pcKey);
    // The same code text, file and line go into every row, so the details looked for below are
    // known exactly.
    CATError* pError = KDNErrorUtil::NewInternalError(r.pcKey, pcCode, "/build/src/KDNQuery.cpp", 142);
    const std::string Read = KDNErrorUtil::UserText(pError).ConvertToStdString();
    EXPECT_EQ(Read, r.pcText);
    // The same object is read both ways: UserText leaves the details out, while GetNLSMessage
    // still has to contain all three.
    const std::string Traced = pError->GetNLSMessage().ConvertToStdString();
    for (const char* pcDetail : {pcCode, "/build/src/KDNQuery.cpp", "142"})
      EXPECT_NE(Traced.find(pcDetail), std::string::npos) << pcDetail << " in " << Traced;
    pError->Release();
  }
  // The arguments are the number asked for and the number of results found, in that order, as the
  // sentence below shows.
  CATError* pMessage = KDNMessageUtil::QueryResultIndexOutOfRangeError(3, 2);
  EXPECT_EQ(KDNErrorUtil::UserText(pMessage).ConvertToStdString(),
            "There is no result number 3: the query found 2 (results are numbered from 1).");
  pMessage->Release();
}

}  // namespace
