// The general workshop's command headers: every class of the family (name,
// resource catalogue, constructor step, copy), their availability rules over
// the session events and the kinds of current window, and the add-in that
// makes them with their arguments and the general toolbar.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CATAfrWorkbenchSetup.h"
#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCmdContainer.h"
#include "CATCmdStarter.h"
#include "CATCommandCreation.h"
#include "CATCreateWorkshop.h"
#include "CATCommandHeader.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIAfrGeneralWksAddin.h"
#include "CATICtxMenuProvider.h"
#include "CATIProduct.h"
#include "CATIProviders.h"
#include "CATCmdSeparator.h"
#include "KDNDocUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTraceTestSupport.h"
#include "KDNVisUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNTestSupport.h"
#include "CATIEditor.h"
#include "KDNCmdHdr.h"
#include "KDNDebugUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGenWksAboutCmdHdr.h"
#include "KDNGenWksCheckInAllCmdHdr.h"
#include "KDNGenWksCheckInCmdHdr.h"
#include "KDNGenWksCheckOutAllCmdHdr.h"
#include "KDNGenWksCheckOutCmdHdr.h"
#include "KDNGenWksCreateCmdHdr.h"
#include "KDNGenWksCtxCheckInAllCmdHdr.h"
#include "KDNGenWksCtxCheckInCmdHdr.h"
#include "KDNGenWksCtxCheckOutAllCmdHdr.h"
#include "KDNGenWksCtxCheckOutCmdHdr.h"
#include "KDNGenWksCtxDuplicateCmdHdr.h"
#include "KDNGenWksCtxDuplicateDeleteCmdHdr.h"
#include "KDNGenWksCtxDuplicateStructureCmdHdr.h"
#include "KDNGenWksCtxDuplicateSupersedeCmdHdr.h"
#include "KDNGenWksCtxForceLoadCmdHdr.h"
#include "KDNGenWksCtxHighlightCmdHdr.h"
#include "KDNGenWksCtxInsertCmdHdr.h"
#include "KDNGenWksCtxOpenInArasCmdHdr.h"
#include "KDNGenWksCtxOpenRelatedDrawingsCmdHdr.h"
#include "KDNGenWksCtxPropertiesCmdHdr.h"
#include "KDNGenWksCtxRegisterCATIAFilesCmdHdr.h"
#include "KDNGenWksCtxReplaceCmdHdr.h"
#include "KDNGenWksCtxSetSyncInfoToNodeCmdHdr.h"
#include "KDNGenWksCtxUpdateItemCmdHdr.h"
#include "KDNGenWksCtxUseBomPosFor2DPrdCmdHdr.h"
#include "KDNGenWksLocalRestoreCmdHdr.h"
#include "KDNGenWksLocalSaveCmdHdr.h"
#include "KDNGenWksLocalWorkspaceCmdHdr.h"
#include "KDNGenWksLoginCmdHdr.h"
#include "KDNGenWksLogoutCmdHdr.h"
#include "KDNGenWksNewWindowCmdHdr.h"
#include "KDNGenWksOptionsCmdHdr.h"
#include "KDNGenWksPrdCtxMenuCmdHdr.h"
#include "KDNGenWksPreProcessCadStructureCmdHdr.h"
#include "KDNGenWksQueryCmdHdr.h"
#include "KDNGenWksRefreshCmdHdr.h"
#include "KDNGenWksRegisterCmdHdr.h"
#include "KDNGenWksRepTypeFilterCmdHdr.h"
#include "KDNGenWksSessionCmdHdr.h"
#include "KDNGenWksSetSessionConfigCmdHdr.h"
#include "KDNGenWksShowPdmStructureCmdHdr.h"
#include "KDNGenWksSynchronizeCmdHdr.h"
#include "KDNGenWksUpdatePdmCmdHdr.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPrdWksCtxCreateCmdHdr.h"
#include "KDNPrdWksCtxFetchNomenclatureCmdHdr.h"
#include "KDNPrdWksCtxFetchPartnumberCmdHdr.h"
#include "KDNPrdWksCtxGetOriginalGeometryCmdHdr.h"
#include "KDNPrdWksCtxMultishapeCmdHdr.h"
#include "KDNPrdWksCtxPdmPropsCmdHdr.h"
#include "KDNPrdWksCtxSetPdmNodeTypeCmdHdr.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"
#include "KDNSuperDebugOffCmdHdr.h"
#include "KDNSuperDebugOnCmdHdr.h"
#include "KDNUpdatePdmData.h"

namespace {

// Wraps a constructor call behind one signature, so that classes which share no constructor type
// can stand in one table. The argument is passed on unread; the family test later expects
// GetArgument of the copy to return this same address.
typedef std::function<KDNCmdHdr*(const char* iId, void* iArgument)> HeaderMaker;

// Expands to a lambda without captures, which converts to HeaderMaker. The class must be
// constructible from identifier, command class and argument, and must convert to KDNCmdHdr*. The
// literal "KDNTestCmd" is checked again on the copies in EveryClassOfTheFamily, so both places
// have to change together.
#define GW_MAKER(Class) [](const char* iId, void* iArg) -> KDNCmdHdr* { return new Class(iId, "KDNTestCmd", iArg); }

// One row describes one header class. The pointers refer to string literals, which live as long as
// the process, so rows can be copied freely. A class added here is picked up by the family test
// without further code.
struct FamilyRow {
  // Compared with IsA of the original and of its copy, so it must match the metaclass name letter
  // for letter. The method-table test also uses it to pick the rows it needs and as the identifier
  // of the headers it makes.
  const char* pcClass;
  HeaderMaker Make;
  // The catalogue expected at index 0 of the resource chain. The one expected at index 1 is
  // derived from it and has no column of its own.
  const char* pcResource;
  // The state right after construction, before any login, nothing running.
  bool bAvailableBeforeLogin;
};

// The table is shared by the family test and the method-table test. The rows available before
// login are about, login and options; the others must come out of their constructor greyed. The
// super-debug pair is not listed, because those headers are constructed from an identifier alone
// and do not fit GW_MAKER.
const std::vector<FamilyRow>& FamilyRows() {
  // A function-local static is built on the first call and kept, so the reference handed out stays
  // valid for every later caller.
  static const std::vector<FamilyRow> s_Rows = {
      {"KDNGenWksAboutCmdHdr", GW_MAKER(KDNGenWksAboutCmdHdr), "KDNAboutCmdHdr", true},
      {"KDNGenWksCheckInAllCmdHdr", GW_MAKER(KDNGenWksCheckInAllCmdHdr), "KDNUI", false},
      {"KDNGenWksCheckInCmdHdr", GW_MAKER(KDNGenWksCheckInCmdHdr), "KDNUI", false},
      {"KDNGenWksCheckOutAllCmdHdr", GW_MAKER(KDNGenWksCheckOutAllCmdHdr), "KDNUI", false},
      {"KDNGenWksCheckOutCmdHdr", GW_MAKER(KDNGenWksCheckOutCmdHdr), "KDNUI", false},
      {"KDNGenWksCreateCmdHdr", GW_MAKER(KDNGenWksCreateCmdHdr), "KDNCreateCmdHdr", false},
      {"KDNGenWksCtxCheckInAllCmdHdr", GW_MAKER(KDNGenWksCtxCheckInAllCmdHdr), "KDNUI", false},
      {"KDNGenWksCtxCheckInCmdHdr", GW_MAKER(KDNGenWksCtxCheckInCmdHdr), "KDNUI", false},
      {"KDNGenWksCtxCheckOutAllCmdHdr", GW_MAKER(KDNGenWksCtxCheckOutAllCmdHdr), "KDNUI", false},
      {"KDNGenWksCtxCheckOutCmdHdr", GW_MAKER(KDNGenWksCtxCheckOutCmdHdr), "KDNUI", false},
      {"KDNGenWksCtxDuplicateCmdHdr", GW_MAKER(KDNGenWksCtxDuplicateCmdHdr), "KDNUI", false},
      {"KDNGenWksCtxDuplicateDeleteCmdHdr", GW_MAKER(KDNGenWksCtxDuplicateDeleteCmdHdr), "KDNUI", false},
      {"KDNGenWksCtxDuplicateStructureCmdHdr", GW_MAKER(KDNGenWksCtxDuplicateStructureCmdHdr), "KDNUI", false},
      {"KDNGenWksCtxDuplicateSupersedeCmdHdr", GW_MAKER(KDNGenWksCtxDuplicateSupersedeCmdHdr), "KDNUI", false},
      {"KDNGenWksCtxForceLoadCmdHdr", GW_MAKER(KDNGenWksCtxForceLoadCmdHdr), "KDNCtxForceLoadCmdHdr", false},
      {"KDNGenWksCtxHighlightCmdHdr", GW_MAKER(KDNGenWksCtxHighlightCmdHdr), "KDNCtxHighlightCmdHdr", false},
      {"KDNGenWksCtxInsertCmdHdr", GW_MAKER(KDNGenWksCtxInsertCmdHdr), "KDNCtxInsertCmdHdr", false},
      {"KDNGenWksCtxOpenInArasCmdHdr", GW_MAKER(KDNGenWksCtxOpenInArasCmdHdr), "KDNUI", false},
      {"KDNGenWksCtxOpenRelatedDrawingsCmdHdr", GW_MAKER(KDNGenWksCtxOpenRelatedDrawingsCmdHdr),
       "KDNCtxOpenRelatedDrawingsCmdHdr", false},
      {"KDNGenWksCtxPropertiesCmdHdr", GW_MAKER(KDNGenWksCtxPropertiesCmdHdr), "KDNCtxPropertiesCmdHdr", false},
      {"KDNGenWksCtxRegisterCATIAFilesCmdHdr", GW_MAKER(KDNGenWksCtxRegisterCATIAFilesCmdHdr),
       "KDNCtxRegisterCATIAFilesCmdHdr", false},
      {"KDNGenWksCtxReplaceCmdHdr", GW_MAKER(KDNGenWksCtxReplaceCmdHdr), "KDNCtxReplaceCmdHdr", false},
      {"KDNGenWksCtxSetSyncInfoToNodeCmdHdr", GW_MAKER(KDNGenWksCtxSetSyncInfoToNodeCmdHdr),
       "KDNCtxSetSyncInfoToNodeCmdHdr", false},
      {"KDNGenWksCtxUpdateItemCmdHdr", GW_MAKER(KDNGenWksCtxUpdateItemCmdHdr), "KDNCtxUpdateItemCmdHdr", false},
      {"KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", GW_MAKER(KDNGenWksCtxUseBomPosFor2DPrdCmdHdr),
       "KDNCtxUseBomPosFor2DPrdCmdHdr", false},
      {"KDNGenWksLocalRestoreCmdHdr", GW_MAKER(KDNGenWksLocalRestoreCmdHdr), "KDNUI", false},
      {"KDNGenWksLocalSaveCmdHdr", GW_MAKER(KDNGenWksLocalSaveCmdHdr), "KDNUI", false},
      {"KDNGenWksLocalWorkspaceCmdHdr", GW_MAKER(KDNGenWksLocalWorkspaceCmdHdr), "KDNLocalWorkspaceCmdHdr", false},
      {"KDNGenWksLoginCmdHdr", GW_MAKER(KDNGenWksLoginCmdHdr), "KDNUI", true},
      {"KDNGenWksLogoutCmdHdr", GW_MAKER(KDNGenWksLogoutCmdHdr), "KDNUI", false},
      {"KDNGenWksNewWindowCmdHdr", GW_MAKER(KDNGenWksNewWindowCmdHdr), "KDNNewWindowCmdHdr", false},
      {"KDNGenWksOptionsCmdHdr", GW_MAKER(KDNGenWksOptionsCmdHdr), "KDNOptionsCmdHdr", true},
      {"KDNGenWksPrdCtxMenuCmdHdr", GW_MAKER(KDNGenWksPrdCtxMenuCmdHdr), "KDNCmdHdr", false},
      {"KDNGenWksPreProcessCadStructureCmdHdr", GW_MAKER(KDNGenWksPreProcessCadStructureCmdHdr),
       "KDNPreProcessCadStructureCmdHdr", false},
      {"KDNGenWksQueryCmdHdr", GW_MAKER(KDNGenWksQueryCmdHdr), "KDNQueryCmdHdr", false},
      {"KDNGenWksRefreshCmdHdr", GW_MAKER(KDNGenWksRefreshCmdHdr), "KDNRefreshCmdHdr", false},
      {"KDNGenWksRegisterCmdHdr", GW_MAKER(KDNGenWksRegisterCmdHdr), "KDNRegisterCmdHdr", false},
      {"KDNGenWksRepTypeFilterCmdHdr", GW_MAKER(KDNGenWksRepTypeFilterCmdHdr), "KDNUI", false},
      {"KDNGenWksSessionCmdHdr", GW_MAKER(KDNGenWksSessionCmdHdr), "KDNSessionCmdHdr", false},
      {"KDNGenWksSetSessionConfigCmdHdr", GW_MAKER(KDNGenWksSetSessionConfigCmdHdr), "KDNSetSessionConfigCmdHdr",
       false},
      {"KDNGenWksShowPdmStructureCmdHdr", GW_MAKER(KDNGenWksShowPdmStructureCmdHdr), "KDNShowPdmStructureCmdHdr",
       false},
      {"KDNGenWksSynchronizeCmdHdr", GW_MAKER(KDNGenWksSynchronizeCmdHdr), "KDNSynchronizeCmdHdr", false},
      {"KDNGenWksUpdatePdmCmdHdr", GW_MAKER(KDNGenWksUpdatePdmCmdHdr), "KDNUpdatePdmCmdHdr", false},
      {"KDNPrdWksCtxCreateCmdHdr", GW_MAKER(KDNPrdWksCtxCreateCmdHdr), "KDNPrdWksCtxCreateCmdHdr", false},
      {"KDNPrdWksCtxFetchNomenclatureCmdHdr", GW_MAKER(KDNPrdWksCtxFetchNomenclatureCmdHdr), "KDNUI", false},
      {"KDNPrdWksCtxFetchPartnumberCmdHdr", GW_MAKER(KDNPrdWksCtxFetchPartnumberCmdHdr), "KDNUI", false},
      {"KDNPrdWksCtxGetOriginalGeometryCmdHdr", GW_MAKER(KDNPrdWksCtxGetOriginalGeometryCmdHdr), "KDNUI", false},
      {"KDNPrdWksCtxMultishapeCmdHdr", GW_MAKER(KDNPrdWksCtxMultishapeCmdHdr), "KDNUI", false},
      {"KDNPrdWksCtxPdmPropsCmdHdr", GW_MAKER(KDNPrdWksCtxPdmPropsCmdHdr), "KDNPrdWksCtxPdmPropsCmdHdr", false},
      {"KDNPrdWksCtxSetPdmNodeTypeCmdHdr", GW_MAKER(KDNPrdWksCtxSetPdmNodeTypeCmdHdr),
       "KDNPrdWksCtxSetPdmNodeTypeCmdHdr", false},
  };
  return s_Rows;
}

// Turns a header into a word, so that several states can be joined in one comparison and a failure
// prints readable text. A null header gives "missing" instead of a crash, which matters for
// headers found by an identifier lookup.
std::string State(const CATCommandHeader* pHeader) {
  if (!pHeader) return "missing";
  return pHeader->IsAvailable() ? "available" : "unavailable";
}

// Fixture that owns what a test makes. Headers and documents are entered in its two lists and
// TearDown unwinds them, also when an ASSERT ended the test body early. Tests make headers, change
// the window or the session state, dispatch an event through m_pPublisher and then read the
// states.
class GeneralHeaders : public KDNGlobVarsTest {
 protected:
  // The base set-up runs first and the frame exists before any test body, since ShowDocument uses
  // the current layout without testing it for null. The publisher is made here too, ahead of the
  // headers that the tests construct.
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    CATApplicationFrame::CreateFrame();
    m_pPublisher = KDNEventPublisherObject::CreateEventPublisherObject();
  }
  // Undoes the test in reverse dependency order: headers, process-wide flags, workbenches,
  // windows, documents, frame, and the base class last. Moving a step up can take away something
  // that a later step still uses, for instance the layout that is asked for its windows.
  void TearDown() override {
    // Gives back one reference for each entry without a null test. The list must therefore hold no
    // null pointer, and a header may stand in it only as often as the test owns a reference to it.
    for (CATCommandHeader* pHeader : m_Headers) pHeader->Release();
    m_Headers.clear();
    // The running request, the script flag and the login flag are process-wide and would otherwise
    // reach the next test. They are reset here, not at the end of the test bodies, because a
    // failed ASSERT leaves a body before its last lines.
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    CATAfrEndWorkbenches();
    if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) {
      // The list is copied before any window is deleted, so the loop walks a fixed set even though
      // each DeleteWindow changes what the layout holds. The index runs from 1 to Size(), as CATIA
      // lists count from one.
      const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
      for (int i = 1; i <= Windows.Size(); i++) Windows[i]->DeleteWindow();
    }
    // Documents go after the windows that show their editors. Each document may be entered once
    // only, since every entry leads to one Remove call.
    for (CATDocument* pDocument : m_Documents) CATDocumentServices::Remove(*pDocument);
    m_Documents.clear();
    // Lets the application work off what is still queued while the frame exists, so nothing left
    // over from this test runs after the frame has been deleted.
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    KDNGlobVarsTest::TearDown();
  }
  // Hands the reference of a new header to the fixture and returns the pointer with its own type,
  // so making and registering fit in one expression and class-specific methods stay callable.
  // Passing a header that is already kept would release it twice in TearDown.
  template <class T>
  T* Keep(T* pHeader) {
    m_Headers.push_back(pHeader);
    return pHeader;
  }
  // A window of a new document of that type, made the current one.
  void ShowDocument(const char* pcType) {
    CATDocument* pDocument = nullptr;
    // An ASSERT in a helper leaves the helper only. If the document cannot be made, the failure is
    // recorded but the calling test goes on with the window that was current before.
    ASSERT_EQ(S_OK, CATDocumentServices::New(pcType, pDocument));
    // Entered before the window is made, so TearDown removes the document whatever happens next.
    // It also makes m_Documents.back() the document shown last, which the context-menu tests rely
    // on.
    m_Documents.push_back(pDocument);
    CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    // The availability rules depend on the current window. Tests that already hold headers
    // dispatch an event after this call so that the rules are evaluated against the new window.
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
  }
  // Puts a fake PDM request in the place where a running one is kept. The smart pointer takes a
  // reference of its own, so the one from New is released here and the request lives until the
  // registration is replaced by a null pointer.
  void RegisterRequest() {
    KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
    pRequest->Release();
  }
  KDNEventPublisherObject* m_pPublisher = nullptr;
  // Each entry stands for one reference owned by the test. Clones count as well: they are entered
  // next to their originals, because each has a reference of its own.
  std::vector<CATCommandHeader*> m_Headers;
  // In the order of creation. The last entry is the document shown last, and tests read it as the
  // current one.
  std::vector<CATDocument*> m_Documents;
};

// Every class of the family: its metaclass, its catalogue chain, the state
// its constructor step leaves before any login, and its copy (same class,
// identifier, command class and argument; evaluated by its own rule before
// Clone returns).
TEST_F(GeneralHeaders, EveryClassOfTheFamily) {
  // Only the address of this variable is compared; its value 7 plays no part. The copy must carry
  // the same pointer, which shows that the argument is passed along and not duplicated.
  int iArgument = 7;
  for (const FamilyRow& Row : FamilyRows()) {
    SCOPED_TRACE(Row.pcClass);
    KDNCmdHdr* pHeader = Keep(Row.Make("KDNFamilyTestCmdHdr", &iArgument));
    EXPECT_STREQ(pHeader->IsA(), Row.pcClass);
    EXPECT_TRUE(pHeader->IsAKindOf("KDNCmdHdr"));
    EXPECT_EQ(pHeader->GetResourceFile(0).GetStdString(), Row.pcResource);
    // Index 1 holds the catalogue of the next class up. The about row gives KDNAboutCmdHdr and
    // then KDNCmdHdr. The product context menu row has KDNCmdHdr itself at index 0, so its chain
    // is one step shorter and index 1 is already CATCommandHeader.
    EXPECT_EQ(pHeader->GetResourceFile(1).GetStdString(),
              std::string(Row.pcResource) == "KDNCmdHdr" ? "CATCommandHeader" : "KDNCmdHdr");
    EXPECT_EQ(std::string(pHeader->GetLibrary().GetStdString()), "KDNUILib");
    EXPECT_EQ(State(pHeader), Row.bAvailableBeforeLogin ? "available" : "unavailable");

    CATCommandHeader* pCopy = pHeader->Clone();
    // Stops before the copy is stored, because TearDown calls Release on every entry without
    // looking for null.
    ASSERT_NE(pCopy, nullptr);
    m_Headers.push_back(pCopy);
    EXPECT_STREQ(pCopy->IsA(), Row.pcClass);
    EXPECT_EQ(pCopy->GetID().GetStdString(), "KDNFamilyTestCmdHdr");
    EXPECT_EQ(pCopy->GetClass().GetStdString(), "KDNTestCmd");
    EXPECT_EQ(pCopy->GetArgument(), &iArgument);
    // The state alone could not prove the evaluation: for most rows the expected word is
    // "unavailable", which a copy that had never run its rule could show too. A positive change
    // count tells the two cases apart.
    EXPECT_GT(pCopy->GetStateChangeCount(), 0) << "the copy was not evaluated";
    EXPECT_EQ(State(pCopy), Row.bAvailableBeforeLogin ? "available" : "unavailable");
  }
  // The super-debug pair: no session events, the mode decides.
  KDNSuperDebugOnCmdHdr* pOn = Keep(new KDNSuperDebugOnCmdHdr("KDNSuperDebugOnCmdHdr"));
  // The pair gets just an identifier; the command class and the argument come from the
  // constructors. That is why both are read back below instead of being compared with something
  // passed in.
  KDNSuperDebugOffCmdHdr* pOff = Keep(new KDNSuperDebugOffCmdHdr("KDNSuperDebugOffCmdHdr"));
  EXPECT_EQ(pOn->GetLibrary().GetStdString(), "KDNUI");
  EXPECT_EQ(pOn->GetClass().GetStdString(), "KDNSuperDebugCmd");
  // The argument is a number stored in the pointer itself, 1 for on and null for off. It must not
  // be dereferenced.
  EXPECT_EQ(pOn->GetArgument(), reinterpret_cast<void*>(1)) << "the value 1 itself";
  EXPECT_EQ(pOff->GetArgument(), nullptr);
  EXPECT_EQ(pOn->GetResourceFile(0).GetStdString(), "KDNSuperDebugOnCmdHdr");
  EXPECT_EQ(State(pOn) + "/" + State(pOff), "available/unavailable");
  // A login event changes many other headers of this family. Repeating the same expected text
  // after it shows that the pair does not react to it.
  m_pPublisher->DispatchLoginOkCallback();
  EXPECT_EQ(State(pOn) + "/" + State(pOff), "available/unavailable") << "followed a session event";
}

// The trace switch picked from its headers: on gives full tracing and
// swaps the pair, off gives back the tracing the session started with and
// swaps them back; the argument is the value itself, so a pointer to a 1
// switches off (nothing, when the mode is off).
TEST_F(GeneralHeaders, TheTraceSwitchCommandTurnsFullTracingOnAndOff) {
  // The trace state belongs to the process. Resetting it first makes the level and status read
  // below the true starting point, whatever ran earlier.
  KDNDebugUtil::ResetTraceStateForTests();
  KDNSuperDebugOnCmdHdr* pOn = Keep(new KDNSuperDebugOnCmdHdr("KDNSuperDebugOnCmdHdr"));
  KDNSuperDebugOffCmdHdr* pOff = Keep(new KDNSuperDebugOffCmdHdr("KDNSuperDebugOffCmdHdr"));
  // The starting level and status are recorded, not assumed, since the test has to show that
  // switching off returns to exactly these values.
  const int iLevelBefore = KDNDebugUtil::GetDebugTraceLevel();
  const unsigned char bStatusBefore = KDNDebugUtil::GetDebugStatus();
  std::ostringstream Traces;
  // From here until the buffer is put back, std::cout writes into a local stream. Nothing in
  // between may leave the function, as std::cout would keep pointing at a destroyed buffer. The
  // steps therefore collect strings, use EXPECT and not ASSERT, and leave the comparisons for
  // afterwards.
  std::streambuf* pSaved = std::cout.rdbuf(Traces.rdbuf());
  // Starts the command as a pick of the header would, with the class name and an argument, then
  // runs the application until it is idle. States are read after that, so work the command leaves
  // to the application loop has been done.
  const auto Pick = [](void* pArgument) {
    EXPECT_NE(CATCreateCommandByName("KDNSuperDebugCmd", pArgument), nullptr);
    CATApplication::MainApplication()->RunUntilIdle();
  };
  // Condenses the mode, the trace level and both headers into one string, for example "1 level 3
  // unavailable/available" while full tracing is on. One comparison then covers the switch and the
  // headers that follow it.
  const auto Now = [&] {
    return std::to_string(KDNDebugUtil::GetSuperDebugMode()) + " level " +
           std::to_string(KDNDebugUtil::GetDebugTraceLevel()) + " " + State(pOn) + "/" + State(pOff);
  };
  const int iOne = 1;
  Pick(const_cast<int*>(&iOne));
  const std::string sAfterPointer = Now();
  Pick(pOn->GetArgument());
  const std::string sOn = Now();
  { KDNDebugUtil Scope("TST::WhileOn", __LINE__); }
  Pick(pOn->GetArgument());
  const std::string sOnAgain = Now();
  Pick(pOff->GetArgument());
  const std::string sOff = Now();
  // Read before std::cout is restored but compared afterwards, like the other results, so that a
  // failure message cannot end up in the captured traces.
  const unsigned char bStatusAfter = KDNDebugUtil::GetDebugStatus();
  std::cout.rdbuf(pSaved);
  // The level is the one part that depends on the session; mode 0 and "available/unavailable" are
  // fixed. The comparisons with it therefore also demand that the mode was off after the reset.
  const std::string sBefore = "0 level " + std::to_string(iLevelBefore) + " available/unavailable";
  EXPECT_EQ(sAfterPointer, sBefore) << "a pointer to 1 is not the value 1";
  EXPECT_EQ(sOn, "1 level 3 unavailable/available");
  EXPECT_EQ(sOnAgain, sOn) << "already on: nothing";
  EXPECT_EQ(sOff, sBefore);
  EXPECT_EQ(bStatusAfter, bStatusBefore);
  // The scope opened between the two "on" picks exists to leave its name in the captured stream.
  // It shows that the mode has an effect on the output and is not merely a changed number.
  EXPECT_NE(Traces.str().find("TST::WhileOn"), std::string::npos) << "full tracing wrote no begin line";
  // Leaves the trace state as a fresh session has it, so a failed switch-off cannot fill the
  // output of later tests.
  KDNDebugUtil::ResetTraceStateForTests();
}

// The rules over the session's events and the kinds of current window.
// Columns: login, about, logout (base rule), local save (B), check-in-all
// (D), check-in (E), refresh (G), register (H), synchronize and show PDM
// structure (F), update PDM (I).
TEST_F(GeneralHeaders, AvailabilityOverEventsAndWindows) {
  // The update and show-structure headers made by constructor stay greyed without this setting, as
  // WindowButtonFlagGreysOnlyTheOriginals shows. It has to be installed before the headers below
  // are constructed.
  m_SchemaXml.Add("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>");
  InstallSchema();
  void* pNone = nullptr;
  // The order of the rows fixes the order of the names in every expected line further down. Moving
  // or adding a column means rewriting those lines.
  const std::vector<std::pair<const char*, KDNCmdHdr*>> Columns = {
      {"login", Keep(new KDNGenWksLoginCmdHdr("T1", "KDNLoginCmd", pNone))},
      {"about", Keep(new KDNGenWksAboutCmdHdr("T2", "KDNAboutCmd"))},
      {"logout", Keep(new KDNGenWksLogoutCmdHdr("T3", "KDNLogoutCmd"))},
      {"localsave", Keep(new KDNGenWksLocalSaveCmdHdr("T4", "KDNLocalSaveCmd"))},
      {"checkinall", Keep(new KDNGenWksCheckInAllCmdHdr("T5", "KDNCheckInCmd"))},
      {"checkin", Keep(new KDNGenWksCheckInCmdHdr("T6", "KDNCheckInCmd"))},
      {"refresh", Keep(new KDNGenWksRefreshCmdHdr("T7", "KDNRefreshCmd"))},
      {"register", Keep(new KDNGenWksRegisterCmdHdr("T8", "KDNRegisterCmd"))},
      {"synchronize", Keep(new KDNGenWksSynchronizeCmdHdr("T9", "KDNUpdatePdmCmd"))},
      {"showstructure", Keep(new KDNGenWksShowPdmStructureCmdHdr("T10", "KDNShowPdmStructureCmd"))},
      {"update", Keep(new KDNGenWksUpdatePdmCmdHdr("T11", "KDNUpdatePdmCmd"))},
  };
  // Lists the available columns in table order, separated by blanks, and gives "-" when there are
  // none. An empty set thus stays visible in the recorded steps.
  const auto Available = [&Columns] {
    std::string Text;
    for (const auto& Column : Columns)
      if (Column.second->IsAvailable()) Text += std::string(Text.empty() ? "" : " ") + Column.first;
    return Text.empty() ? std::string("-") : Text;
  };
  std::vector<std::string> Seen;
  // Records the state at the time of the call and compares nothing yet. The whole sequence is
  // checked at the end, so a failure shows every step before and after the one that differs.
  const auto Step = [&](const char* pcName) { Seen.push_back(std::string(pcName) + ": " + Available()); };

  Step("before login");
  m_pPublisher->DispatchLoginOkCallback();
  Step("logged in, no window");
  ShowDocument("CATProduct");
  // The login event is sent again after each change of window, to have every header evaluate its
  // rule against the window that is now current.
  m_pPublisher->DispatchLoginOkCallback();
  Step("logged in, product window");
  ShowDocument("CATPart");
  m_pPublisher->DispatchLoginOkCallback();
  Step("logged in, part window without PDM nodes");
  // The request is registered before the begin event goes out, so a rule that looks for a running
  // request during that event finds one.
  RegisterRequest();
  m_pPublisher->DispatchAsyncPdmRequestBeginCallback();
  Step("request begun");
  // The event stands for one passed second of the running request, without real waiting. Update
  // PDM alternates with it: available after the first second, greyed after the second, available
  // again after the third. The other columns stay greyed throughout.
  m_pPublisher->DispatchAsyncPdmRequestOneSecondPassedCallback();
  Step("one second");
  m_pPublisher->DispatchAsyncPdmRequestOneSecondPassedCallback();
  Step("two seconds");
  m_pPublisher->DispatchAsyncPdmRequestOneSecondPassedCallback();
  Step("three seconds");
  // Cleared before the end event, so rules evaluated on that event no longer see a running
  // request. The expected line is then the same as for the part window before the request began.
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
  m_pPublisher->DispatchAsyncPdmRequestEndCallback();
  Step("request ended");
  // The flag is set before the begin event, and further down it is cleared before the end event,
  // so at each event the flag already tells the new situation.
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  m_pPublisher->DispatchScriptActionBeginCallback();
  Step("script running");
  KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
  m_pPublisher->DispatchScriptActionEndCallback();
  // Sent directly after the end of the script action with no step recorded in between; the line
  // "logged out" shows the combined result of both events.
  m_pPublisher->DispatchLoginExpiredCallback();
  Step("logged out");

  // Going from the product to the part window drops check-in and check-in-all and keeps the rest.
  // Register stands in no line: this test adds no schema object with a Register action. The first
  // and last lines are equal, so logging out leads back to the starting state.
  const std::vector<std::string> Expected = {
      "before login: login about",
      "logged in, no window: about logout localsave",
      "logged in, product window: about logout localsave checkinall checkin refresh synchronize showstructure "
      "update",
      "logged in, part window without PDM nodes: about logout localsave refresh synchronize showstructure update",
      "request begun: -",
      "one second: update",
      "two seconds: -",
      "three seconds: update",
      "request ended: about logout localsave refresh synchronize showstructure update",
      "script running: -",
      "logged out: login about",
  };
  EXPECT_EQ(Seen, Expected);
}

// Without the schema's window-button setting the headers the constructor
// made for update PDM and show PDM structure stay greyed; their copies
// follow the rule.
TEST_F(GeneralHeaders, WindowButtonFlagGreysOnlyTheOriginals) {
  // The product window is shown before the headers are made, so a missing window cannot be the
  // reason for the greyed states. No window-button setting is added to the schema here.
  ShowDocument("CATProduct");
  KDNGenWksUpdatePdmCmdHdr* pUpdate = Keep(new KDNGenWksUpdatePdmCmdHdr("T1", "KDNUpdatePdmCmd"));
  KDNGenWksShowPdmStructureCmdHdr* pShow = Keep(new KDNGenWksShowPdmStructureCmdHdr("T2", "KDNShowPdmStructureCmd"));
  KDNGenWksSynchronizeCmdHdr* pSync = Keep(new KDNGenWksSynchronizeCmdHdr("T3", "KDNUpdatePdmCmd"));
  m_pPublisher->DispatchLoginOkCallback();
  // Synchronize serves as the control. It sees the same window and the same event and becomes
  // available, so the two greyed results must come from the setting.
  EXPECT_EQ(State(pUpdate) + " " + State(pShow) + " " + State(pSync), "unavailable unavailable available");
  // The copies are made after the login event and no further event is sent. Their state can
  // therefore come only from the evaluation that takes place during Clone.
  CATCommandHeader* pUpdateCopy = pUpdate->Clone();
  CATCommandHeader* pShowCopy = pShow->Clone();
  m_Headers.push_back(pUpdateCopy);
  m_Headers.push_back(pShowCopy);
  EXPECT_EQ(State(pUpdateCopy) + " " + State(pShowCopy), "available available");
}

// Register in a window of a document not yet in PDM: offered exactly when
// the schema object of the document's PDM file class lists the action
// "Register"; a class the schema does not know greys it.
TEST_F(GeneralHeaders, RegisterFollowsTheRegisterActionOfTheFilesClass) {
  // Provides one class that lists Register and one that lists only another action. The third class
  // used below, TstUnknownCad, is deliberately absent, so "known without the action" and "not
  // known" are tested separately.
  m_SchemaXml.Add(
      "<object name=\"TstRegisterCad\" displayName=\"TstRegisterCad\" icon=\"I_Kdn\"><action name=\"Register\"/>"
      "</object><object name=\"TstOtherCad\" displayName=\"TstOtherCad\" icon=\"I_Kdn\"><action name=\"Query\"/>"
      "</object>");
  InstallSchema();
  KDNGenWksRegisterCmdHdr* pRegister = Keep(new KDNGenWksRegisterCmdHdr("T1", "KDNRegisterCmd"));
  ShowDocument("CATPart");
  // The same header and window serve every row; just the class assigned to part files changes. The
  // first row makes the header available and the second must take that back, so a state left over
  // from the previous row would be noticed.
  const struct {
    const char* pcClass;
    const char* pcState;
  } Rows[] = {{"TstRegisterCad", "available"}, {"TstOtherCad", "unavailable"}, {"TstUnknownCad", "unavailable"}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcClass);
    // The session value has to be stored before the event, because the header reads its state anew
    // when the event arrives and not when the value is written.
    ASSERT_EQ(S_OK, KDNStoreSession({{"CATPartType", Row.pcClass}}));
    m_pPublisher->DispatchLoginOkCallback();
    EXPECT_EQ(State(pRegister), Row.pcState);
  }
  // Starts as true so that the false expected below proves the method wrote its output and did not
  // leave the variable alone.
  bool bDefined = true;
  EXPECT_EQ(S_OK, pRegister->RegisterActionIsDefined("TstOtherCad", &bDefined));
  EXPECT_FALSE(bDefined);
  EXPECT_TRUE(FAILED(pRegister->RegisterActionIsDefined("", &bDefined)));
  // The call before it is expected to fail. Clearing the last error keeps it from being taken for
  // a failure of something that runs later.
  CATError::CATCleanLastError();
}

// With the BOM part structure a part document whose PDM part exists but
// whose file object does not is not yet registered: register stays offered.
// Check-in and check-out, without a file object to ask, follow the part's
// permissions.
TEST_F(GeneralHeaders, APartDocumentKnownOnlyByItsPdmPart) {
  // Keeps two classes apart: Component is the class of the PDM part and has no Register action,
  // while TstRegisterCad is the class of the CAD file and has one. The register header can become
  // available only through the file class.
  m_SchemaXml.Add(
      "<partClasses baseClassName=\"Part\"><partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
      "</partClasses><object name=\"Component\" displayName=\"Component\" icon=\"I_Kdn\"/>"
      "<object name=\"TstRegisterCad\" displayName=\"TstRegisterCad\" icon=\"I_Kdn\"><action name=\"Register\"/>"
      "</object>");
  InstallSchema();
  // A session switch an earlier session kept is read afresh.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  // Switches on the BOM part structure and maps part files to TstRegisterCad. It follows the
  // removal of the kept session attributes, since otherwise a value remembered from an earlier
  // session could still be used.
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                   {"CatiaFileType", "TstRegisterCad"},
                                   {"CATPartType", "TstRegisterCad"}}));
  KDNGenWksRegisterCmdHdr* pRegister = Keep(new KDNGenWksRegisterCmdHdr("T1", "KDNRegisterCmd"));
  KDNGenWksCheckInCmdHdr* pCheckIn = Keep(new KDNGenWksCheckInCmdHdr("T2", "KDNCheckInCmd", nullptr));
  KDNGenWksCheckOutCmdHdr* pCheckOut = Keep(new KDNGenWksCheckOutCmdHdr("T3", "KDNCheckOutCmd", nullptr));
  ShowDocument("CATPart");
  CATFrmWindow* pWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
  CATIProduct_var spRoot;
  ASSERT_EQ(S_OK, KDNDocUtil::GetRootProductFromEditor(pWindow->GetEditor(), &spRoot));
  // The same part number is written into the seeded PDM part below. It connects the open document
  // to that part, so the two literals must stay equal.
  spRoot->SetPartNumber("PN-REG");
  namespace rx = kdn_response_xml;
  // Check-in is allowed and check-out is not. With different values the expected "available
  // unavailable" cannot arise from a common default for both headers.
  const std::string Response =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
      rx::ObjectXml("P-REG", "Component",
                    rx::KdnInfoXml({{KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-REG"},
                                    {"KdnIsCheckInAllowed", "true"},
                                    {"KdnIsCheckOutAllowed", "false"}})) +
      "</function></response>";
  CATListValCATBaseUnknown_var Nodes;
  // The parsed response goes through the ordinary graph update, which returns the nodes it made.
  // The list counts from one, so the single node is Nodes[1].
  ASSERT_EQ("ok", kdn_test::Outcome(
                      KDNPdmGraphUtil::UpdatePdmGraph(kdn_test::ParseDocument(Response.c_str()), &Nodes, nullptr)));
  ASSERT_EQ(1, Nodes.Size());
  // Registers the node as a part only. No file object is added, and that is the situation the two
  // checks on spPart and spFile confirm before the headers are judged.
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(KDNIPdmNode_var(Nodes[1])));
  // The document stands for a PDM part, not for a file object.
  KDNIPdmObjNode_var spPart, spFile;
  ASSERT_EQ(S_OK, KDNVisUtil::GetCorrespondingPdmNodes(pWindow, &spPart, &spFile, nullptr, NULL_var));
  ASSERT_TRUE(!!spPart);
  ASSERT_FALSE(!!spFile);
  m_pPublisher->DispatchLoginOkCallback();
  EXPECT_EQ(State(pRegister), "available");
  EXPECT_EQ(State(pCheckIn) + " " + State(pCheckOut), "available unavailable");
  // The load manager is global and TearDown does not empty it, so the test removes its own
  // entries; otherwise the next test could find this part again.
  g_KDNLoadManager.CleanAllHashtables();
}

// Check-in and check-out in a drawing window ask the drawing's PDM file
// object whether it allows them; the file object is the one the load
// registry knows under the drawing's name.
TEST_F(GeneralHeaders, CheckInAndOutOfADrawingFollowItsFileObjectsPermissions) {
  m_SchemaXml.Add("<object name=\"CATDrawing\" displayName=\"Drawing\" icon=\"I_Kdn\"/>");
  InstallSchema();
  // Each kind of CATIA document gets its PDM class. Here the drawing entry matters: it names
  // CATDrawing, the class of the file objects seeded below.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CATPart"},
                                   {"CATPartType", "CATPart"},
                                   {"CATProductType", "CATProduct"},
                                   {"CATDrawingType", "CATDrawing"}}));
  KDNGenWksCheckInCmdHdr* pCheckIn = Keep(new KDNGenWksCheckInCmdHdr("T1", "KDNCheckInCmd", nullptr));
  KDNGenWksCheckOutCmdHdr* pCheckOut = Keep(new KDNGenWksCheckOutCmdHdr("T2", "KDNCheckOutCmd", nullptr));
  CATDocument* pDrawing = nullptr;
  // ShowDocument is not used, because it opens the window at once, while this drawing must first
  // be saved under the name that the PDM objects refer to.
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATDrawing", pDrawing));
  m_Documents.push_back(pDrawing);
  // The file name is the link to the seeded objects, which carry "Sheet.CATDrawing" too. With
  // another name here the registry lookup would not find them and both headers would stay greyed.
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("Sheet.CATDrawing").c_str()));
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());

  m_pPublisher->DispatchLoginOkCallback();
  // The starting point: logged in, with a drawing current but nothing registered for it. It makes
  // clear that the availability seen later comes from the file object.
  EXPECT_EQ(State(pCheckIn) + " " + State(pCheckOut), "unavailable unavailable") << "no file object";
  // Each row seeds an object with a new key but the same file name, so the newest one has to
  // decide. D2 reverses both permissions of D1, and D3 withdraws the remaining one; an answer kept
  // from the previous row would fail.
  const struct {
    const char* pcKey;
    const char* pcCheckIn;
    const char* pcCheckOut;
    const char* pcStates;
  } Rows[] = {{"D1", "true", "false", "available unavailable"},
              {"D2", "false", "true", "unavailable available"},
              {"D3", "false", "false", "unavailable unavailable"}};
  namespace rx = kdn_response_xml;
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcKey);
    const std::string Response =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
        rx::ObjectXml(Row.pcKey, "CATDrawing",
                      rx::KdnInfoXml({{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "Sheet.CATDrawing"},
                                      {"KdnPdmFileObjInfo", "Sheet/CATDrawing"},
                                      {"KdnIsCheckInAllowed", Row.pcCheckIn},
                                      {"KdnIsCheckOutAllowed", Row.pcCheckOut}})) +
        "</function></response>";
    CATListValCATBaseUnknown_var Nodes;
    ASSERT_EQ("ok", kdn_test::Outcome(
                        KDNPdmGraphUtil::UpdatePdmGraph(kdn_test::ParseDocument(Response.c_str()), &Nodes, nullptr)));
    ASSERT_EQ(1, Nodes.Size());
    // Enters the node as a file object, unlike the part test, which uses AddPartPdmItem. The
    // headers then ask the file object for its permissions and not a part.
    ASSERT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(Nodes[1]), NULL, "",
                                                                          NULL_var, NULL)));
    // Adding to the registry is followed by an event, because the headers must evaluate again
    // before the new permissions can show in their state.
    m_pPublisher->DispatchLoginOkCallback();
    EXPECT_EQ(State(pCheckIn) + " " + State(pCheckOut), Row.pcStates);
  }
  g_KDNLoadManager.CleanAllHashtables();
}

// A catalog window offers update PDM to a standard-part administrator only,
// and none of the entries that need a part, product or drawing. A PDM
// window offers refresh alone; a process window offers update PDM and the
// PDM structure, whoever the user is.
TEST_F(GeneralHeaders, ACatalogIsUpdatedByAStandardPartAdministratorOnly) {
  // Needed for the update and show-structure columns, whose constructor-made headers would
  // otherwise stay greyed in every row and make the catalog comparison meaningless.
  m_SchemaXml.Add("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>");
  InstallSchema();
  const std::vector<std::pair<const char*, KDNCmdHdr*>> Columns = {
      {"refresh", Keep(new KDNGenWksRefreshCmdHdr("T1", "KDNRefreshCmd"))},
      {"update", Keep(new KDNGenWksUpdatePdmCmdHdr("T2", "KDNUpdatePdmCmd", nullptr))},
      {"synchronize", Keep(new KDNGenWksSynchronizeCmdHdr("T3", "KDNUpdatePdmCmd", nullptr))},
      {"register", Keep(new KDNGenWksRegisterCmdHdr("T4", "KDNRegisterCmd"))},
      {"checkin", Keep(new KDNGenWksCheckInCmdHdr("T5", "KDNCheckInCmd", nullptr))},
      {"showstructure", Keep(new KDNGenWksShowPdmStructureCmdHdr("T6", "KDNShowPdmStructureCmd"))},
  };
  const auto Available = [&Columns] {
    std::string Text;
    for (const auto& Column : Columns)
      if (Column.second->IsAvailable()) Text += std::string(Text.empty() ? "" : " ") + Column.first;
    return Text.empty() ? std::string("-") : Text;
  };
  // The two catalog rows differ only in the administrator flag, so "update" in the second is due
  // to it alone. The PDM and process rows run with the flag off, which shows that their entries do
  // not depend on it.
  const struct {
    const char* pcType;
    const char* pcAdmin;
    const char* pcAvailable;
  } Rows[] = {{"catalog", "false", "-"},
              {"catalog", "true", "update"},
              {"KDNDoc", "false", "refresh"},
              {"CATProcess", "false", "update showstructure"}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.pcType) + " admin " + Row.pcAdmin);
    ASSERT_EQ(S_OK, KDNStoreSession({{"UserIsStandardPartAdmin", Row.pcAdmin}}));
    if (std::string(Row.pcType) == "KDNDoc") {
      // A PDM window, made as the program makes one.
      CATFrmWindow* pPdmWindow = nullptr;
      // The window comes back through the output parameter. It is tested for null before use,
      // since the lines after it take its editor and its document.
      ASSERT_EQ(S_OK, KDNDocUtil::CreateNewKdnDocument(nullptr, nullptr, &pPdmWindow));
      ASSERT_NE(nullptr, pPdmWindow);
      CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pPdmWindow);
      // This document did not pass through ShowDocument, so it is entered by hand for TearDown to
      // remove.
      m_Documents.push_back(pPdmWindow->GetEditor()->GetDocument());
    } else {
      ShowDocument(Row.pcType);
    }
    m_pPublisher->DispatchLoginOkCallback();
    EXPECT_EQ(Available(), Row.pcAvailable);
  }
}

// "do_not_execute" for a rule keeps the header's state through the events.
TEST_F(GeneralHeaders, MethodActionDoNotExecuteKeepsTheState) {
  // One entry blocks the availability rule of refresh, the other the initialisation of the
  // context-menu header. Both are installed before any header is made, because a constructor runs
  // part of this code itself.
  m_SchemaXml.Add(
      "<methods><method name=\"KDNGenWksRefreshCmdHdr::SetAvailability\" action=\"do_not_execute\"/>"
      "<method name=\"KDNGenWksPrdCtxMenuCmdHdr::Init\" action=\"do_not_execute\"/></methods>");
  InstallSchema();
  ShowDocument("CATProduct");
  KDNGenWksRefreshCmdHdr* pRefresh = Keep(new KDNGenWksRefreshCmdHdr("T1", "KDNRefreshCmd"));
  KDNGenWksSynchronizeCmdHdr* pSync = Keep(new KDNGenWksSynchronizeCmdHdr("T2", "KDNUpdatePdmCmd"));
  m_pPublisher->DispatchLoginOkCallback();
  EXPECT_EQ(State(pRefresh), "unavailable") << "the base rule's state at construction stays";
  // Synchronize has no entry in the method table and follows the same event normally. It shows
  // that the event arrived and that refresh stayed greyed because of its entry.
  EXPECT_EQ(State(pSync), "available");
  // The context menu's header registers nothing and keeps the base rule's
  // state until the next event greys it.
  KDNGenWksPrdCtxMenuCmdHdr* pMenu = Keep(new KDNGenWksPrdCtxMenuCmdHdr("T3", ""));
  CATListValCATBaseUnknown_var Providers;
  CATIProviders_var spProviders(m_Documents.back());
  ASSERT_TRUE(!!spProviders);
  spProviders->ListProviders(IID_CATICtxMenuProvider, &Providers);
  // No provider on the product document means that the initialisation really did not run.
  // ProductContextMenuProviderOncePerDocument shows the normal case, where the count is one.
  EXPECT_EQ(Providers.Size(), 0);
  EXPECT_EQ(State(pMenu), "available");
  // Its copy's initialisation is not run either: no rule greys the copy.
  KDNGenWksPrdCtxMenuCmdHdr* pMenuCopy = Keep(static_cast<KDNGenWksPrdCtxMenuCmdHdr*>(pMenu->Clone()));
  ASSERT_NE(pMenuCopy, nullptr);
  EXPECT_EQ(State(pMenuCopy), "available");
  m_pPublisher->DispatchLoginOkCallback();
  EXPECT_EQ(State(pMenu), "unavailable");
}

// The rules with a method entry of their own ask the method table under
// their own class name: with each name set to "execute_with_additional_logs",
// each tells its progress under its own name. The pre-processing header asks
// under a name the schema cannot configure, so it tells nothing.
TEST_F(GeneralHeaders, EveryOwnRuleAsksTheMethodTableUnderItsOwnClassName) {
  const std::set<std::string> Configurable = {"KDNGenWksRefreshCmdHdr", "KDNGenWksRegisterCmdHdr",
                                              "KDNGenWksShowPdmStructureCmdHdr", "KDNGenWksSynchronizeCmdHdr",
                                              "KDNGenWksUpdatePdmCmdHdr"};
  std::string Methods = "<methods>";
  std::set<std::string> Expected;
  // The schema text and the expected names are built in the same loop from one set, so they cannot
  // drift apart. KDNGenWksRefreshCmdHdr, for instance, gives a method entry and the expected name
  // KDNGenWksRefreshCmdHdr::SetAvailability.
  for (const std::string& Class : Configurable) {
    Methods += "<method name=\"" + Class + "::SetAvailability\" action=\"execute_with_additional_logs\"/>";
    Expected.insert(Class + "::SetAvailability");
  }
  // This entry goes into the schema but not into Expected. If the pre-processing header did report
  // under this name, the set comparison would show one name too many.
  Methods += "<method name=\"KDNGenWksPreProcessCadStructureCmdHdr::SetAvailability\" "
             "action=\"execute_with_additional_logs\"/>";
  m_SchemaXml.Add(Methods + "</methods>");
  InstallSchema();
  ShowDocument("CATProduct");
  void* pNone = nullptr;
  // Picks the five configurable classes and the pre-processing header out of the family table and
  // makes one header of each, with the class name as its identifier.
  for (const FamilyRow& Row : FamilyRows())
    if (Configurable.count(Row.pcClass) || std::string(Row.pcClass) == "KDNGenWksPreProcessCadStructureCmdHdr")
      Keep(Row.Make(Row.pcClass, pNone));

  // The headers exist before tracing starts and only the event is sent inside the traced call, so
  // lines written during construction cannot satisfy the check.
  const std::string Output = kdn_test::TracedOutput("ON1", [&] { m_pPublisher->DispatchLoginOkCallback(); });
  // The comparison is made on sets: the order in which the headers answer does not matter, nor
  // does a rule that reports more than once.
  EXPECT_EQ(kdn_test::ScopesBeforeMarker(Output, "KDNGenWks", " -> before try/catch block"), Expected);
}

// The add-in, made as the workbench set-up makes it: one publisher for the
// process, the headers of the table with their argument records, and the
// minimal toolbar without a schema.
TEST_F(GeneralHeaders, AddinMakesThePublisherOnceAndItsHeaders) {
  CATIAfrGeneralWksAddin* pAddin = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNGeneralWksAddin", IID_CATIAfrGeneralWksAddin, (void**)&pAddin));
  pAddin->CreateCommands();
  KDNEventPublisherObject* pPublisher = GetEventPublisherObject();
  ASSERT_NE(pPublisher, nullptr);
  // Taken over by the test's end: a second set of the same identifiers.
  const std::vector<std::string> FirstIds = CATCommandHeader::GetDeclaredIds();
  // The first headers are fetched before CreateCommands runs again, because afterwards the same
  // identifiers may lead to other header objects and these could no longer be reached for release.
  std::vector<CATCommandHeader*> FirstSet;
  for (const std::string& Id : FirstIds) {
    CATCommandHeader* pHeader = nullptr;
    CATAfrGetCommandHeader(Id.c_str(), pHeader);
    FirstSet.push_back(pHeader);
  }
  m_Headers.insert(m_Headers.end(), FirstSet.begin(), FirstSet.end());
  pAddin->CreateCommands();
  EXPECT_EQ(GetEventPublisherObject(), pPublisher) << "a second publisher";
  for (const std::string& Id : CATCommandHeader::GetDeclaredIds()) {
    CATCommandHeader* pHeader = nullptr;
    CATAfrGetCommandHeader(Id.c_str(), pHeader);
    // Enters a header only if it is not one of the first set. Without the check, a header that the
    // lookup returns both times would be entered twice and released twice in TearDown.
    if (std::find(FirstSet.begin(), FirstSet.end(), pHeader) == FirstSet.end()) m_Headers.push_back(pHeader);
  }
  EXPECT_EQ(CATCommandHeader::GetDeclaredIds(), FirstIds);

  // The pointer starts as null, so an identifier that is not declared can be recognised by the
  // caller. Several lines below dereference the result directly and so require that the identifier
  // exists.
  const auto Header = [](const char* pcId) {
    CATCommandHeader* pHeader = nullptr;
    CATAfrGetCommandHeader(pcId, pHeader);
    return pHeader;
  };
  // Claim and unclaim are offered here (no "IOM" library): the claim
  // identifiers, the classes and commands unchanged.
  const std::vector<std::vector<std::string>> Table = {
      {"KDNGenWksLoginCmdHdr", "KDNGenWksLoginCmdHdr", "KDNLoginCmd"},
      {"KDNGenWksAboutCmdHdr", "KDNGenWksAboutCmdHdr", "KDNAboutCmd"},
      {"KDNGenWksUnclaimCmdHdr", "KDNGenWksCheckInCmdHdr", "KDNCheckInCmd"},
      {"KDNGenWksClaimCmdHdr", "KDNGenWksCheckOutCmdHdr", "KDNCheckOutCmd"},
      {"KDNGenWksUnclaimAllCmdHdr", "KDNGenWksCheckInAllCmdHdr", "KDNCheckInCmd"},
      {"KDNGenWksCtxUnclaimCmdHdr", "KDNGenWksCtxCheckInCmdHdr", "KDNCheckInCmd"},
      {"KDNGenWksCtxClaimAllCmdHdr", "KDNGenWksCtxCheckOutAllCmdHdr", "KDNCheckOutCmd"},
      {"KDNPrdWksCtxCreateCmdHdr", "KDNPrdWksCtxCreateCmdHdr", "KDNCreateCmd"},
      {"KDNGenWksPrdCtxMenuCmdHdr", "KDNGenWksPrdCtxMenuCmdHdr", ""},
      {"KDNGenWksSynchronizeCmdHdr", "KDNGenWksSynchronizeCmdHdr", "KDNUpdatePdmCmd"},
      {"KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", "KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", "KDNUseBomPosFor2DProdCmd"},
      {"KDNGenWksLocalRestoreCmdHdr", "KDNGenWksLocalRestoreCmdHdr", "KDNLocalRestoreCmd"},
  };
  // Each row gives identifier, class and command. In the claim rows the first two differ on
  // purpose: KDNGenWksUnclaimCmdHdr is a KDNGenWksCheckInCmdHdr that starts KDNCheckInCmd, so
  // renaming the entry must not change what it starts.
  for (const auto& Row : Table) {
    SCOPED_TRACE(Row[0]);
    CATCommandHeader* pHeader = Header(Row[0].c_str());
    ASSERT_NE(pHeader, nullptr);
    EXPECT_STREQ(pHeader->IsA(), Row[1].c_str());
    EXPECT_EQ(pHeader->GetClass().GetStdString(), Row[2]);
  }
  EXPECT_EQ(Header("KDNGenWksCheckInCmdHdr"), nullptr) << "the plain identifier beside the claim one";
  EXPECT_EQ(Header("KDNSuperDebugOnCmdHdr"), nullptr) << "tracing is off";

  // Argument records: pairs share one; the values the commands read.
  EXPECT_EQ(*static_cast<int*>(Header("KDNGenWksLoginCmdHdr")->GetArgument()), 1);
  EXPECT_EQ(Header("KDNGenWksLogoutCmdHdr")->GetArgument(), nullptr);
  const int* pCtx = static_cast<const int*>(Header("KDNGenWksCtxUnclaimCmdHdr")->GetArgument());
  // Compares addresses, not contents. Both headers of a pair must point to the same record, so a
  // change to it affects both.
  EXPECT_EQ(Header("KDNGenWksCtxClaimCmdHdr")->GetArgument(), pCtx);
  // Two integers are folded into one decimal number: 0 stands for the pair 0 and 0, the 11 below
  // for 1 and 1, and the 1 after it for 0 and 1. The folding is unambiguous as long as both values
  // are single digits.
  EXPECT_EQ(pCtx[0] * 10 + pCtx[1], 0);
  const int* pAll = static_cast<const int*>(Header("KDNGenWksUnclaimAllCmdHdr")->GetArgument());
  EXPECT_EQ(Header("KDNGenWksClaimAllCmdHdr")->GetArgument(), pAll);
  EXPECT_EQ(pAll[0] * 10 + pAll[1], 11);
  const int* pTlb = static_cast<const int*>(Header("KDNGenWksUnclaimCmdHdr")->GetArgument());
  EXPECT_EQ(pTlb[0] * 10 + pTlb[1], 1);
  EXPECT_EQ(static_cast<KDNUpdatePdmData*>(Header("KDNGenWksUpdatePdmCmdHdr")->GetArgument())->m_PdmUpdateType,
            KDN_PDM_UPDATE_TYPE_NEW_PRODUCT);
  EXPECT_EQ(static_cast<KDNUpdatePdmData*>(Header("KDNGenWksSynchronizeCmdHdr")->GetArgument())->m_PdmUpdateType,
            KDN_PDM_UPDATE_TYPE_SYNCHRONIZE);
  // Mirrors the memory layout of the record behind the four duplicate headers: an int followed by
  // three bytes. The cast from void* checks nothing, so any change to the real record has to be
  // repeated here.
  struct Duplicate {
    int iType;
    unsigned char bDelete, bSupersede, bThird;
  };
  // Writes the four fields as digits in the order of the struct. "0100" means type 0 with just the
  // delete flag set, while "1000" is type 1 without flags. The bytes are promoted to int and so
  // print as numbers, not as characters.
  const auto Dup = [&](const char* pcId) {
    const Duplicate* p = static_cast<const Duplicate*>(Header(pcId)->GetArgument());
    return std::to_string(p->iType) + std::to_string(p->bDelete) + std::to_string(p->bSupersede) +
           std::to_string(p->bThird);
  };
  EXPECT_EQ(Dup("KDNGenWksCtxDuplicateCmdHdr"), "0000");
  EXPECT_EQ(Dup("KDNGenWksCtxDuplicateStructureCmdHdr"), "1000");
  EXPECT_EQ(Dup("KDNGenWksCtxDuplicateDeleteCmdHdr"), "0100");
  EXPECT_EQ(Dup("KDNGenWksCtxDuplicateSupersedeCmdHdr"), "0010");

  // The set-PDM-node-type headers: one per node type and state, named as the
  // product's node type names them, each starting the command with the
  // type's internal name and showing the schema's text and icon for it.
  KDNSchema* pSchema = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  for (const unsigned char bActive : {TRUE, FALSE}) {
    SCOPED_TRACE(bActive ? "active" : "not active");
    CATListValCATUnicodeString Classes, Titles, Ids, Icons;
    // Fills four parallel lists in which one index describes one node type, counted from one. The
    // headers must match them entry by entry in name, title, command argument and icon.
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetPdmNodeTypeClasses(bActive, &Classes, &Titles, &Ids, &Icons, TRUE));
    // Locate returns 0 for a missing value. Asking for CATProduct also rules out an empty list,
    // over which the loop below would pass without checking anything.
    ASSERT_GT(Classes.Locate("CATProduct"), 0);
    for (int i = 1; i <= Classes.Size(); i++) {
      SCOPED_TRACE(Classes[i].ConvertToStdString());
      // Rebuilds the identifier from the current schema. With system S and customization C, the
      // product type gives KDNPdmNodeType_S_C_CATProduct_Active in the first round and the ending
      // _NotActive in the second.
      const std::string Id = "KDNPdmNodeType_" + pSchema->GetSystem().ConvertToStdString() + "_" +
                             pSchema->GetCustomization().ConvertToStdString() + "_" +
                             Classes[i].ConvertToStdString() + (bActive ? "_Active" : "_NotActive");
      CATCommandHeader* pHeader = Header(Id.c_str());
      ASSERT_NE(pHeader, nullptr);
      EXPECT_STREQ(pHeader->IsA(), "KDNPrdWksCtxSetPdmNodeTypeCmdHdr");
      EXPECT_EQ(pHeader->GetClass().GetStdString(), "KDNSetPdmNodeTypeCmd");
      ASSERT_NE(pHeader->GetArgument(), nullptr);
      // The argument points to a string object holding the internal type name, so contents are
      // compared here, not addresses. The null check just before makes the dereference possible.
      EXPECT_EQ(*static_cast<const CATUnicodeString*>(pHeader->GetArgument()), Classes[i]);
      EXPECT_EQ(pHeader->GetTitle(), Titles[i]);
      EXPECT_EQ(pHeader->GetIconName().GetStdString(), Icons[i].ConvertToStdString());
    }
  }
  pAddin->Release();
}

// The general toolbar: the entries of each schema variant, in order.
TEST_F(GeneralHeaders, ToolbarEntriesFollowTheSchema) {
  const auto Entries = [](CATCmdAccess* pAccess) {
    std::string Text;
    // A lambda declared with auto cannot call itself, so the walk is held in a std::function. It
    // follows the siblings in a loop and goes one level deeper for each container.
    std::function<void(CATCmdAccess*)> Walk = [&](CATCmdAccess* p) {
      for (; p; p = p->GetNext()) {
        if (CATCmdContainer* pContainer = dynamic_cast<CATCmdContainer*>(p)) {
          Text += std::string(Text.empty() ? "" : " ") + "[" + pContainer->GetName().GetStdString() + ":";
          Walk(pContainer->GetChild());
          Text += "]";
        } else if (CATCmdStarter* pStarter = dynamic_cast<CATCmdStarter*>(p)) {
          std::string Name = pStarter->GetName().GetStdString();
          // A blank is written between names but not at the start and not right after the colon of
          // a container, giving "[KDNLoginTlb:KDNLoginCmdStr KDNLogoutCmdStr]".
          Text += std::string(Text.empty() || Text.back() == ':' ? "" : " ") + Name;
        }
      }
    };
    Walk(pAccess);
    return Text;
  };
  // Installs a schema variant, has a new add-in build the toolbar and returns its entries as text.
  // Each call starts from the fixture's own schema text, so the variants do not add up from one
  // call to the next.
  const auto Build = [&](const std::string& iSchemaElements) {
    // The old schema object is destroyed before the new one is constructed. A plain assignment
    // would construct the new one first and let the destructor of the old one run after it.
    m_pCurrentSchema.reset();
    m_pCurrentSchema = std::make_unique<kdn_current_schema_test::CurrentSchema>();
    // Works on a copy, so the elements of this variant do not remain in m_SchemaXml for the next
    // one.
    kdn_current_schema_test::SchemaXml Xml = m_SchemaXml;
    Xml.Add(iSchemaElements);
    EXPECT_TRUE(SUCCEEDED(m_pCurrentSchema->Install(Xml))) << m_pCurrentSchema->LastError();
    CATIAfrGeneralWksAddin* pAddin = nullptr;
    EXPECT_EQ(S_OK, CATInstantiateComponent("KDNGeneralWksAddin", IID_CATIAfrGeneralWksAddin, (void**)&pAddin));
    CATCmdContainer* pToolbar = pAddin->CreateToolbars();
    pAddin->Release();
    EXPECT_EQ(pToolbar->GetName().GetStdString(), "KDNGeneralWksTlb");
    // The text is taken while the toolbar still exists; the entries are reached through it, so its
    // reference is released afterwards.
    const std::string Text = Entries(pToolbar->GetChild());
    pToolbar->Release();
    return Text;
  };
  // The sixteen entries of a schema without special settings, in toolbar order. The
  // exchange-folder test counts the same number as its full toolbar, so an added entry has to be
  // reflected there too.
  const std::string Full =
      "KDNLoginCmdStr KDNLogoutCmdStr KDNTQueryCmdStr KDNTLocalWorkspaceCmdStr KDNTRegisterCmdStr "
      "KDNTPreProcessCadStructureCmdStr KDNTUpdatePdmCmdStr KDNTSynchronizeCmdStr KDNTRefreshCmdStr "
      "KDNTShowPdmStructureCmdStr KDNTSetSessionConfigCmdStr KDNTNewWindowCmdStr KDNTOptionsCmdStr "
      "KDNLocalSaveCmdStr KDNLocalRestoreCmdStr KDNTAboutCmdStr";
  EXPECT_EQ(Build(""), Full);
  // Combines several settings. With quick save on, LocalSession removes the save entry and leaves
  // restore; Query stays although it is listed. The flyout setting nests login and logout, the
  // type filter adds an entry after the options, and the claim setting appends four entries at the
  // end.
  EXPECT_EQ(Build("<removeToolbarIcons><icon name=\"LocalSession\"/><icon name=\"Query\"/><icon name=\"About\"/>"
                  "<icon name=\"Update\"/></removeToolbarIcons>"
                  "<settings><setting name=\"QuickSaveLocalKdnSession\" value=\"true\"/>"
                  "<setting name=\"UseFlyoutLogoutCmd\" value=\"true\"/>"
                  "<setting name=\"EnableClaimUnclaimMenu\" value=\"true\"/></settings>"
                  "<filter3dRepTypes><repType3d name=\"cgr\"/></filter3dRepTypes>"),
            "[KDNLoginTlb:KDNLoginCmdStr KDNLogoutCmdStr] KDNTQueryCmdStr KDNTLocalWorkspaceCmdStr "
            "KDNTRegisterCmdStr KDNTPreProcessCadStructureCmdStr KDNTSynchronizeCmdStr KDNTRefreshCmdStr "
            "KDNTShowPdmStructureCmdStr KDNTSetSessionConfigCmdStr KDNTNewWindowCmdStr KDNTOptionsCmdStr "
            "KDNTRepTypeFilterCmdStr KDNLocalRestoreCmdStr KDNUnclaimCheckInCmdStr KDNClaimCheckOutCmdStr "
            "KDNUnclaimCheckInAllCmdStr KDNClaimCheckOutAllCmdStr");
  // Every name the toolbar knows takes its icon away; without the quick-save
  // setting the local session takes both of its icons.
  EXPECT_EQ(Build("<removeToolbarIcons><icon name=\"LocalWorkspace\"/><icon name=\"Register\"/>"
                  "<icon name=\"PreProcessCadStructure\"/><icon name=\"Update\"/><icon name=\"Synchronize\"/>"
                  "<icon name=\"Refresh\"/><icon name=\"SetSessionConfig\"/><icon name=\"NewKdnWindow\"/>"
                  "<icon name=\"Options\"/><icon name=\"LocalSession\"/><icon name=\"About\"/></removeToolbarIcons>"),
            "KDNLoginCmdStr KDNLogoutCmdStr KDNTQueryCmdStr KDNTShowPdmStructureCmdStr");
  // A schema object that can be created brings the create entry; it, query
  // and show PDM structure are not subject to the removal list.
  EXPECT_EQ(Build("<object name=\"TST_Creatable\" displayName=\"Creatable\" icon=\"I_Kdn\">"
                  "<action name=\"Create\"/></object>"
                  "<removeToolbarIcons><icon name=\"Create\"/><icon name=\"Query\"/>"
                  "<icon name=\"ShowPdmStructure\"/></removeToolbarIcons>"),
            "KDNLoginCmdStr KDNLogoutCmdStr KDNTQueryCmdStr KDNTLocalWorkspaceCmdStr KDNTCreateCmdStr "
            "KDNTRegisterCmdStr KDNTPreProcessCadStructureCmdStr KDNTUpdatePdmCmdStr KDNTSynchronizeCmdStr "
            "KDNTRefreshCmdStr KDNTShowPdmStructureCmdStr KDNTSetSessionConfigCmdStr KDNTNewWindowCmdStr "
            "KDNTOptionsCmdStr KDNLocalSaveCmdStr KDNLocalRestoreCmdStr KDNTAboutCmdStr");
  // Names compare exactly; a name given twice removes its icon once.
  EXPECT_EQ(Build("<removeToolbarIcons><icon name=\"update\"/><icon name=\"Register\"/><icon name=\"Register\"/>"
                  "</removeToolbarIcons>"),
            "KDNLoginCmdStr KDNLogoutCmdStr KDNTQueryCmdStr KDNTLocalWorkspaceCmdStr "
            "KDNTPreProcessCadStructureCmdStr KDNTUpdatePdmCmdStr KDNTSynchronizeCmdStr KDNTRefreshCmdStr "
            "KDNTShowPdmStructureCmdStr KDNTSetSessionConfigCmdStr KDNTNewWindowCmdStr KDNTOptionsCmdStr "
            "KDNLocalSaveCmdStr KDNLocalRestoreCmdStr KDNTAboutCmdStr");

  // Without a schema: login and about only.
  m_pCurrentSchema->Uninstall();
  CATIAfrGeneralWksAddin* pAddin = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNGeneralWksAddin", IID_CATIAfrGeneralWksAddin, (void**)&pAddin));
  CATCmdContainer* pToolbar = pAddin->CreateToolbars();
  pAddin->Release();
  EXPECT_EQ(Entries(pToolbar->GetChild()), "KDNLoginCmdStr KDNTAboutCmdStr");
  int iVisibility = 0, iPosition = 0;
  EXPECT_TRUE(CATAfrGetToolbarView(pToolbar, &iVisibility, &iPosition));
  // Visibility and position are folded into one number, so 13 stands for visibility 1 and position
  // 3.
  EXPECT_EQ(iVisibility * 10 + iPosition, 13);
  pToolbar->Release();
}

// The toolbar checks the exchange folder on every build, also once the
// schema has taken the path as good: the warning is kept in the process
// state (nothing is shown) and the toolbar is built in full all the same.
TEST_F(GeneralHeaders, ToolbarKeepsTheExchangeFolderWarning) {
  KDNSchema* pSchema = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  ASSERT_NE(pSchema, nullptr);
  const std::string Folder = m_ExMap.string();
  // Clears the kept error first, so whatever is found after the build comes from that build. The
  // entry count goes out through an optional pointer and the error text is the return value.
  const auto BuildAndKept = [&](std::string* oEntries = nullptr) {
    KDNGlobVarsUtil::ClearError();
    CATIAfrGeneralWksAddin* pAddin = nullptr;
    EXPECT_EQ(S_OK, CATInstantiateComponent("KDNGeneralWksAddin", IID_CATIAfrGeneralWksAddin, (void**)&pAddin));
    CATCmdContainer* pToolbar = pAddin->CreateToolbars();
    pAddin->Release();
    int iEntries = 0;
    // Counts the top level only. That equals the full number here, because login and logout are
    // not nested without the flyout setting.
    for (CATCmdAccess* p = pToolbar->GetChild(); p; p = p->GetNext()) iEntries++;
    if (oEntries) *oEntries = std::to_string(iEntries);
    pToolbar->Release();
    CATError* pKept = nullptr;
    KDNGlobVarsUtil::GetError(&pKept);
    return kdn_test::ErrorText(pKept);
  };
  std::string Entries;
  // Kept is the message key, a blank and the path. In the second case the flag must stay 1
  // although the folder is gone, which shows that the warning comes from a check of the folder
  // itself and not from the flag.
  const struct {
    const char* pcCase;
    std::string Path;
    bool bFolderExists;
    std::string Kept;
    unsigned char bValidAfter;
  } Cases[] = {
      {"a good folder", Folder, true, "", 1},
      {"the folder went after it was taken as good", Folder, false,
       "KDNMessageUtil.ExMapDirDoesNotExist_1015 " + Folder, 1},
      {"a path that ends with the separator", Folder + "/", true,
       "KDNMessageUtil.ExMapDirPathEndsWithSeparator_1036 " + Folder + "/", 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcCase);
    // Brings the disk into the state the row describes, whatever the previous row left behind.
    if (Case.bFolderExists)
      std::filesystem::create_directories(Folder);
    else
      std::filesystem::remove_all(Folder);
    pSchema->SetExMapPath(Case.Path.c_str());
    // Gives 1 only for the second row. The first row starts at 0 and must end at 1, so the build
    // itself has to accept the path; the second starts at 1 and keeps it; the third starts at 0
    // and must not be raised.
    pSchema->SetExMapPathValid(Case.bValidAfter && !Case.bFolderExists ? 1 : 0);
    EXPECT_EQ(BuildAndKept(&Entries), Case.Kept);
    EXPECT_EQ(Entries, "16") << "the toolbar is built in full";
    EXPECT_EQ(pSchema->GetExMapPathValid(), Case.bValidAfter);
  }
  // The rows changed both the folder and the path in the current schema. Both are put back for the
  // code that still runs after this test body.
  std::filesystem::create_directories(Folder);
  pSchema->SetExMapPath(Folder.c_str());
}

// The product context menu: its header registers one provider with the
// current CATProduct document, whatever its copies; the provider adds
// nothing while nobody is logged in, a request runs or the session's PDM
// settings cannot be read.
TEST_F(GeneralHeaders, ProductContextMenuProviderOncePerDocument) {
  // Asks the document shown last how many context-menu providers it has. The lambda returns a
  // value, so ASSERT cannot be used in it and the null case is handled by hand.
  const auto ProviderCount = [this] {
    CATListValCATBaseUnknown_var Providers;
    CATIProviders_var spProviders(m_Documents.back());
    EXPECT_TRUE(!!spProviders);
    if (!!spProviders) spProviders->ListProviders(IID_CATICtxMenuProvider, &Providers);
    return Providers.Size();
  };
  ShowDocument("CATPart");
  // The header is made for the effect of its constructor; its own state is not examined here.
  Keep(new KDNGenWksPrdCtxMenuCmdHdr("T0", ""));
  EXPECT_EQ(ProviderCount(), 0) << "a part document gets no provider";
  ShowDocument("CATProduct");
  m_Documents.back()->SetHasDocId(FALSE);
  KDNGenWksPrdCtxMenuCmdHdr* pWithoutId = Keep(new KDNGenWksPrdCtxMenuCmdHdr("T1", ""));
  EXPECT_EQ(ProviderCount(), 0) << "a document whose identifier cannot be read gets no provider";
  EXPECT_EQ(State(pWithoutId), "unavailable");
  ShowDocument("CATProduct");
  // Two headers and two clones on one fresh document make four objects that could each register a
  // provider. The expected count of one shows that later ones notice the first.
  KDNGenWksPrdCtxMenuCmdHdr* pHeader = Keep(new KDNGenWksPrdCtxMenuCmdHdr("KDNGenWksPrdCtxMenuCmdHdr", ""));
  Keep(new KDNGenWksPrdCtxMenuCmdHdr("KDNGenWksPrdCtxMenuCmdHdr", ""));
  m_Headers.push_back(pHeader->Clone());
  m_Headers.push_back(pHeader->Clone());
  EXPECT_EQ(ProviderCount(), 1) << "one provider per document, whatever the copies";
  EXPECT_EQ(State(pHeader), "unavailable");
  m_pPublisher->DispatchLoginOkCallback();
  EXPECT_EQ(State(pHeader), "unavailable") << "never offered to the user";

  // Builds the context menu of the root product anew on every call and writes it as text, with
  // sub-menus in brackets and separators as a bar. The result thus reflects the session state at
  // the moment of the call.
  const auto MenuText = [this] {
    CATIProduct_var spRoot;
    EXPECT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*m_Documents.back(), &spRoot));
    CATCmdContainer* pMenu = CATAfrBuildContextMenu(m_Documents.back(), spRoot);
    std::string Text;
    std::function<void(CATCmdAccess*)> Walk = [&](CATCmdAccess* p) {
      for (; p; p = p->GetNext()) {
        if (!Text.empty() && Text.back() != '[') Text += " ";
        if (CATCmdContainer* pContainer = dynamic_cast<CATCmdContainer*>(p)) {
          Text += "[";
          Walk(pContainer->GetChild());
          Text += "]";
        } else if (dynamic_cast<CATCmdSeparator*>(p)) {
          Text += "|";
        } else {
          // Whatever is neither container nor separator is taken as a starter without a check, so
          // a further kind of menu entry would need its own branch before this one.
          Text += static_cast<CATCmdStarter*>(p)->GetName().GetStdString();
        }
      }
    };
    Walk(pMenu->GetChild());
    pMenu->Release();
    return Text;
  };
  // Logged in without a PDM session: the provider cannot read the session's
  // context actions and leaves the menu as it was; so while a request runs.
  EXPECT_EQ(MenuText(), "Properties");
  RegisterRequest();
  EXPECT_EQ(MenuText(), "Properties");
  // The request is removed before the login flag is cleared, so that the last check has one reason
  // left for the unchanged menu. No event is needed, as the menu is built afresh.
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  EXPECT_EQ(MenuText(), "Properties") << "nobody logged in";
}

}  // namespace
