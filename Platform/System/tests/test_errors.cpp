// Errors: handing them on with results, the table of filed errors, thrown and
// caught errors, identity and copies.

#include <gtest/gtest.h>

#include <stdexcept>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATInternalError.h"

namespace {

// Counts only ERRCountedError objects; a plain CATError or CATInternalError leaves it unchanged.
// It is a bare int, which is enough because these tests create and release errors on one thread.
int g_liveErrors = 0;

// An error that counts its live instances, to see references come and go.
class ERRCountedError : public CATError {
 public:
  explicit ERRCountedError(const char* iKey) : CATError(iKey, "ERRTestCatalog") { ++g_liveErrors; }
  ~ERRCountedError() override { --g_liveErrors; }
};

// Release returns the count left after it, which equals the count before the call: 2 goes to 3 and
// back, and 2 is returned. The caller must be sure that the object is still alive, held by at
// least one reference.
ULONG RefCount(CATBaseUnknown* p) {
  p->AddRef();
  return p->Release();
}

class CATErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table is emptied before the counter is zeroed. The other way round, releasing a counted
    // error that was still filed would push the counter to -1.
    CATError::CATCleanLastError();
    g_liveErrors = 0;
  }
  void TearDown() override {
    // Filed errors give up the table's reference here, so tests may end with entries in the table.
    // Whatever is still counted afterwards is held by a reference that nobody released.
    CATError::CATCleanLastError();
    EXPECT_EQ(g_liveErrors, 0) << "an error reference was lost or leaked";
  }
};

TEST_F(CATErrorTest, ErrorReturnHandsOnExactlyThatError) {
  CATError* error = new ERRCountedError("ERRTest.Failed_1234");
  // Kind 2 files the error and takes over the reference that new created; the test does not
  // release it itself. The lookup below adds a second one for its caller.
  HRESULT hr = CATError::GetReturn(2, error, nullptr, "file.cpp", 12);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_NE(hr, E_FAIL);

  CATError* found = CATError::CATGetLastError(hr);
  ASSERT_EQ(found, error);
  EXPECT_EQ(RefCount(found), 2u) << "the table's reference and the caller's";
  EXPECT_EQ(CATGetLastError(hr), found) << "the global form finds the same error";
  // Gives back the reference added by the global lookup just above; the one from the first lookup
  // is still needed for the checks that follow and is released at the end.
  found->Release();
  EXPECT_STREQ(found->GetSourceFile(), "file.cpp");
  EXPECT_EQ(found->GetSourceLine(), 12);
  EXPECT_EQ(found->GetReturnCode(), hr);
  found->Release();
}

TEST_F(CATErrorTest, PlainResultsNeverCarryAnError) {
  // An error filed earlier must not be handed on by a later plain failure.
  HRESULT filed = CATError::GetReturn(2, new ERRCountedError("ERRTest.Earlier_1"));
  ASSERT_TRUE(FAILED(filed));

  // Kind 0 means failure and kind 1 success, without an error object. Kind 2 with a null error has
  // nothing to file and falls back to E_FAIL.
  HRESULT plain = CATError::GetReturn(0, nullptr, nullptr, __FILE__, __LINE__);
  EXPECT_EQ(plain, E_FAIL);
  EXPECT_EQ(CATError::GetReturn(2, nullptr), E_FAIL);
  EXPECT_EQ(CATError::GetReturn(1, nullptr), S_OK);
  for (HRESULT hr : {E_FAIL, E_NOINTERFACE, E_INVALIDARG, E_UNEXPECTED, S_OK, S_FALSE})
    EXPECT_EQ(CATError::CATGetLastError(hr), nullptr) << std::hex << hr;

  // An error given with a kind other than 2 is released, not filed.
  EXPECT_EQ(CATError::GetReturn(0, new ERRCountedError("ERRTest.Dropped_2")), E_FAIL);
  EXPECT_EQ(CATError::GetReturn(1, new ERRCountedError("ERRTest.Dropped_3")), S_OK);
  // The one survivor is the error filed at the start; both dropped ones have already been
  // destroyed.
  EXPECT_EQ(g_liveErrors, 1);
}

TEST_F(CATErrorTest, EachErrorHasItsOwnCodeAndKeepsIt) {
  CATError* a = new ERRCountedError("ERRTest.A_1");
  CATError* b = new ERRCountedError("ERRTest.B_2");
  a->AddRef();  // kept by this test to file it again
  HRESULT hrA = CATError::GetReturn(2, a);
  HRESULT hrB = CATError::GetReturn(2, b);
  EXPECT_NE(hrA, hrB);

  // Handing the same error on again (as each caller up the chain does) keeps its code.
  EXPECT_EQ(CATError::GetReturn(2, a), hrA);
  // The extra AddRef brought the count to 2, and filing again handed that second reference over.
  // The count of 1 shows that the table did not keep both.
  EXPECT_EQ(RefCount(a), 1u) << "one table entry, one reference";

  CATError* foundA = CATError::CATGetLastError(hrA);
  CATError* foundB = CATError::CATGetLastError(hrB);
  EXPECT_EQ(foundA, a);
  EXPECT_EQ(foundB, b);
  // Fetching does not remove: the same result may be asked twice.
  CATError* again = CATError::CATGetLastError(hrA);
  EXPECT_EQ(again, a);
  // Three lookups mean three references, two on the first error and one on the second, and each
  // has to be given back.
  foundA->Release();
  foundB->Release();
  again->Release();
}

TEST_F(CATErrorTest, SetReturnCodeTakesOnlyCustomerFailureCodes) {
  // The failure bit and the customer bit (bit 29) of an HRESULT are both set here, which keeps the
  // value apart from standard codes such as E_FAIL, 0x80004005.
  const HRESULT kShown = static_cast<HRESULT>(0xE0000001);
  CATError* first = new ERRCountedError("ERRTest.Shown_1");
  first->SetReturnCode(kShown);
  EXPECT_EQ(first->GetReturnCode(), kShown);
  EXPECT_EQ(CATError::GetReturn(2, first), kShown);

  CATError* second = new ERRCountedError("ERRTest.Shown_2");
  second->SetReturnCode(kShown);
  // Filing a second error under a code already in the table replaces the entry and releases the
  // error that was there.
  EXPECT_EQ(CATError::GetReturn(2, second), kShown);
  CATError* found = CATError::CATGetLastError(kShown);
  EXPECT_EQ(found, second) << "the most recently filed error of a shared code";
  found->Release();
  EXPECT_EQ(g_liveErrors, 1) << "the replaced entry released the first error";

  // Standard codes and success codes are refused, so E_FAIL stays plain.
  const HRESULT refused[] = {E_FAIL, E_OUTOFMEMORY, S_OK, static_cast<HRESULT>(1)};
  CATError* plain = new ERRCountedError("ERRTest.Plain_3");
  for (HRESULT code : refused) plain->SetReturnCode(code);
  // None of the refused codes stuck, so the error is filed like one without a code and draws a
  // fresh one. The raw pointer stays usable afterwards because the table's reference keeps the
  // object alive.
  HRESULT hr = CATError::GetReturn(2, plain);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(plain->GetReturnCode(), hr);
  for (HRESULT code : refused) {
    EXPECT_NE(hr, code);
    EXPECT_EQ(CATError::CATGetLastError(code), nullptr);
  }
}

TEST_F(CATErrorTest, TableKeepsTheNewest128AndCleanForgetsAll) {
  HRESULT codes[130];
  // The table holds 128 errors, so filings 129 and 130 push out the first two, at indexes 0 and 1.
  for (int i = 0; i < 130; ++i) codes[i] = CATError::GetReturn(2, new ERRCountedError("ERRTest.Many_1"));
  EXPECT_EQ(g_liveErrors, 128) << "the two oldest were released";
  EXPECT_EQ(CATError::CATGetLastError(codes[0]), nullptr);
  EXPECT_EQ(CATError::CATGetLastError(codes[1]), nullptr);
  // The oldest survivor, one from the middle, and the newest.
  for (int i : {2, 64, 129}) {
    CATError* e = CATError::CATGetLastError(codes[i]);
    EXPECT_NE(e, nullptr) << i;
    // EXPECT_NE does not stop the test, so a failed lookup gets this far with a null pointer.
    if (e) e->Release();
  }

  CATError::CATCleanLastError();
  EXPECT_EQ(g_liveErrors, 0);
  EXPECT_EQ(CATError::CATGetLastError(codes[129]), nullptr);
}

TEST_F(CATErrorTest, IdentifierComesFromTheKeyUnlessGiven) {
  // The identifier is the number after the underscore, and it counts only if digits alone follow
  // to the end. "Trailing_12a" and "Ends_" therefore give 0, and so does 99999999999, which
  // exceeds 32 bits: it is dropped, not wrapped or cut.
  struct Case {
    const char* key;
    CATErrorId id;
  } cases[] = {
      {"KDNMessageUtil.Timeout_1005", 1005},
      {"HResultFailedERR_1001", 1001},
      {"KDNMessageUtil.ActivateCatiaNode_1149", 1149},
      {"NoNumber", 0},
      {"Trailing_12a", 0},
      {"Ends_", 0},
      {"Huge_99999999999", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    // This error lives on the stack. It must not be filed or released, since dropping the last
    // reference destroys the object.
    CATError e(c.key, "Cat");
    EXPECT_EQ(e.GetId(), c.id) << c.key;
    EXPECT_STREQ(e.GetMsgId(), c.key);
    EXPECT_STREQ(e.GetMsgCatalog(), "Cat");
  }
  // An identifier passed in wins over the one in the key: 77, not 1005.
  CATError given(77, "Key_1005", "Cat");
  EXPECT_EQ(given.GetId(), 77u);
  CATError idOnly(42);
  EXPECT_EQ(idOnly.GetId(), 42u);
  EXPECT_STREQ(idOnly.GetMsgId(), "");
  // Null texts read back as empty strings, so the getters can be compared and printed without a
  // null check.
  CATError nullTexts(0, nullptr, nullptr);
  EXPECT_STREQ(nullTexts.GetMsgId(), "");
  EXPECT_STREQ(nullTexts.GetMsgCatalog(), "");
}

TEST_F(CATErrorTest, ClassesAndClones) {
  CATInternalError* internal = new CATInternalError("HResultFailedERR_1001", "KDNDebugErrors");
  EXPECT_STREQ(internal->IsA(), "CATInternalError");
  EXPECT_TRUE(internal->IsAKindOf("CATInternalError"));
  EXPECT_TRUE(internal->IsAKindOf("CATError"));
  EXPECT_TRUE(internal->IsAKindOf("CATBaseUnknown"));
  EXPECT_FALSE(internal->IsAKindOf("CATNotification"));

  CATUnicodeString line("42");
  // The leading count says how many parameters follow, and one call may mix a string object, a
  // pointer to one and a narrow literal.
  internal->SetNLSParameters(3, CATUnicodeString("KDNDocUtil::GetLoadedPartsInSession"), &line, "/src/a.cpp");
  internal->SetReturnCode(static_cast<HRESULT>(0xE0000001));
  // Records the place that GetNLSSource later shows as file:line. The filing below passes no place
  // and leaves this one standing.
  internal->Setup("/src/a.cpp", 42);
  HRESULT drawnOriginal = CATError::GetReturn(2, internal);
  EXPECT_EQ(drawnOriginal, static_cast<HRESULT>(0xE0000001));

  CATError* original = CATError::CATGetLastError(drawnOriginal);
  ASSERT_NE(original, nullptr);
  // The clone is a separate object of the same class, with one reference owned by the caller. The
  // texts, parameters, source and explicitly set return code come along with it.
  CATError* clone = original->CloneSelf();
  EXPECT_NE(clone, original);
  EXPECT_STREQ(clone->IsA(), "CATInternalError");
  EXPECT_STREQ(clone->GetMsgId(), "HResultFailedERR_1001");
  EXPECT_STREQ(clone->GetMsgCatalog(), "KDNDebugErrors");
  ASSERT_EQ(clone->GetNLSParameterCount(), 3);
  EXPECT_TRUE(clone->GetNLSParameter(1) == "KDNDocUtil::GetLoadedPartsInSession");
  EXPECT_TRUE(clone->GetNLSParameter(2) == "42");
  EXPECT_TRUE(clone->GetNLSParameter(3) == "/src/a.cpp");
  // Parameters are numbered from 1; asking beyond the count gives an empty text instead of
  // failing.
  EXPECT_TRUE(clone->GetNLSParameter(4) == "");
  EXPECT_TRUE(clone->GetNLSSource() == "/src/a.cpp:42");
  EXPECT_EQ(clone->GetReturnCode(), static_cast<HRESULT>(0xE0000001));
  EXPECT_EQ(RefCount(clone), 1u);
  clone->Release();
  original->Release();

  // A drawn code is the original's alone: the clone draws its own.
  CATError* plain = new CATError("ERRTest.Plain_1", "Cat");
  plain->AddRef();
  HRESULT hrPlain = CATError::GetReturn(2, plain);
  CATError* plainClone = plain->CloneSelf();
  HRESULT hrClone = CATError::GetReturn(2, plainClone);
  // If the clone shared the drawn code, filing it would replace the original's entry, and the
  // first result would then lead to the wrong object.
  EXPECT_NE(hrClone, hrPlain);
  // Returns the reference added by this test. The clone needs no release here because filing it
  // passed its only reference to the table.
  plain->Release();
}

TEST_F(CATErrorTest, ParameterForms) {
  CATUnicodeString a("alpha"), b("beta");
  const CATUnicodeString array[3] = {"one", "two", "three"};
  CATError values("K", "C");
  values.SetNLSParameters(2, a, b);
  CATError pointers("K", "C");
  pointers.SetNLSParameters(2, &a, &b);
  CATError narrow("K", "C");
  narrow.SetNLSParameters(2, "alpha", "beta");
  CATError arrayForm("K", "C");
  arrayForm.SetNLSParameters(3, array);
  CATError fewerCounted("K", "C");
  // The count decides, not the number of arguments: with a count of 1 the second string is
  // ignored.
  fewerCounted.SetNLSParameters(1, a, b);
  CATError nullPointer("K", "C");
  // A null pointer still takes up its position, as an empty text, so the count remains 1. The cast
  // gives the null the type of the pointer form.
  nullPointer.SetNLSParameters(1, static_cast<const CATUnicodeString*>(nullptr));

  for (CATError* e : {&values, &pointers, &narrow}) {
    ASSERT_EQ(e->GetNLSParameterCount(), 2);
    EXPECT_TRUE(e->GetNLSParameter(1) == "alpha");
    EXPECT_TRUE(e->GetNLSParameter(2) == "beta");
  }
  ASSERT_EQ(arrayForm.GetNLSParameterCount(), 3);
  EXPECT_TRUE(arrayForm.GetNLSParameter(3) == "three");
  EXPECT_EQ(fewerCounted.GetNLSParameterCount(), 1);
  ASSERT_EQ(nullPointer.GetNLSParameterCount(), 1);
  EXPECT_TRUE(nullPointer.GetNLSParameter(1) == "");
}

TEST_F(CATErrorTest, MessageWithoutCatalogueNamesTheKeyAndParameters) {
  // No catalogue of that name exists anywhere: the message still tells what failed.
  CATError e("HResultFailedERR_1001", "ERRNoSuchCatalogue");
  // Without a catalogue the key stands in for the message, and parameters follow in parentheses,
  // separated by commas. An error with neither key nor catalogue falls back to its number.
  EXPECT_TRUE(e.GetNLSMessage() == "HResultFailedERR_1001");
  e.SetNLSParameters(3, "KDNFoo::Bar", "17", "/src/foo.cpp");
  EXPECT_TRUE(e.GetNLSMessage() == "HResultFailedERR_1001 (KDNFoo::Bar, 17, /src/foo.cpp)")
      << e.GetNLSMessage().ConvertToChar();
  EXPECT_TRUE(e.GetNLSRequest() == "");
  EXPECT_TRUE(e.GetNLSSource() == "");
  CATError idOnly(12);
  EXPECT_TRUE(idOnly.GetNLSMessage() == "Error 12");
}

// ---- thrown errors ----------------------------------------------------------

void ThrowCounted(const char* iKey) { CATThrow(new ERRCountedError(iKey)); }

TEST_F(CATErrorTest, ThrowAndCatchCarryOneReference) {
  // Receives the line number of the statement after the assignment, so the assignment and the
  // CATThrow below it have to stay on neighbouring lines.
  int line = 0;
  bool caught = false;
  CATTry {
    line = __LINE__ + 1;
    CATThrow(new ERRCountedError("ERRTest.Thrown_5"));
  }
  CATCatch(CATError, pError) {
    caught = true;
    ASSERT_NE(pError, nullptr);
    EXPECT_STREQ(pError->GetMsgId(), "ERRTest.Thrown_5");
    EXPECT_EQ(pError->GetId(), 5u);
    EXPECT_STREQ(pError->GetSourceFile(), __FILE__);
    EXPECT_EQ(pError->GetSourceLine(), line);
    EXPECT_EQ(RefCount(pError), 2u) << "the exception's and the block's";
    // The catch block owns a reference of its own and must give it back; the exception lets go of
    // the other when the block is left. Without this call the counter would still be 1 after
    // CATEndTry.
    pError->Release();
  }
  CATEndTry
  EXPECT_TRUE(caught);
  EXPECT_EQ(g_liveErrors, 0);
}

TEST_F(CATErrorTest, CaughtErrorReturnedAsResult) {
  HRESULT hr = S_OK;
  CATTry { ThrowCounted("ERRTest.Returned_6"); }
  // GetReturn takes over the block's reference, so there is no Release here; adding one would take
  // away the reference that the table relies on.
  CATCatch(CATError, pError) { hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
  CATEndTry
  CATError* found = CATError::CATGetLastError(hr);
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->GetMsgId(), "ERRTest.Returned_6");
  found->Release();
  EXPECT_EQ(g_liveErrors, 1) << "only the table holds it";
}

TEST_F(CATErrorTest, RethrowAndOtherExceptions) {
  std::string seen;
  CATTry {
    CATTry { ThrowCounted("ERRTest.Inner_7"); }
    CATCatch(CATError, pInner) {
      seen += "inner;";
      // The block does not release pInner before rethrowing. The counter of 0 checked further down
      // shows that its reference is given back on this way out as well.
      CATRethrow;
    }
    CATEndTry
  }
  CATCatch(CATError, pOuter) {
    seen += pOuter->GetMsgId();
    pOuter->Release();
  }
  CATEndTry
  EXPECT_EQ(seen, "inner;ERRTest.Inner_7");
  EXPECT_EQ(g_liveErrors, 0);

  // CATCatch takes only thrown errors; CATCatchOthers takes the rest, and its
  // CATRethrow passes the exception on unchanged.
  seen.clear();
  // A plain try is needed around the macros because the rethrow leaves the whole CATTry construct.
  try {
    CATTry { throw std::runtime_error("io"); }
    CATCatch(CATError, pError) {
      seen += "wrong;";
      pError->Release();
    }
    CATCatchOthers {
      seen += "others;";
      CATRethrow;
    }
    CATEndTry
  } catch (const std::runtime_error& e) {
    seen += e.what();
  }
  EXPECT_EQ(seen, "others;io");

  // A thrown error never ends in CATCatchOthers when CATCatch precedes it.
  seen.clear();
  CATTry { ThrowCounted("ERRTest.Typed_8"); }
  CATCatch(CATError, pError) {
    seen += "error";
    pError->Release();
  }
  CATCatchOthers { seen += "others"; }
  CATEndTry
  EXPECT_EQ(seen, "error");
}

TEST_F(CATErrorTest, RaiseAndNullThrow) {
  CATInternalError* internal = new CATInternalError("AssertionFailedERR_1003", "KDNDebugErrors");
  try {
    internal->raise();
  } catch (const CATError::ThrowSmartPtr& caught) {
    // raise throws the very object it is called on, not a copy. Get only lends the pointer, so the
    // handler does not release it; the caught smart pointer keeps the reference.
    EXPECT_EQ(caught.Get(), internal);
    EXPECT_STREQ(caught.Get()->IsA(), "CATInternalError");
  }

  try {
    // Throwing null is replaced by a CATInternalError with a fixed key that still records the
    // given file and line, so a handler can use the pointer without a null check.
    CATError::Throw(nullptr, "f.cpp", 3);
  } catch (const CATError::ThrowSmartPtr& caught) {
    ASSERT_NE(caught.Get(), nullptr);
    EXPECT_TRUE(caught.Get()->IsAKindOf("CATInternalError"));
    EXPECT_STREQ(caught.Get()->GetMsgId(), "NullErrorThrown");
    EXPECT_STREQ(caught.Get()->GetSourceFile(), "f.cpp");
  }
}

}  // namespace
