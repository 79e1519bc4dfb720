// The context entries of the PDM-window nodes: every class of the family
// (name, catalogue, constructor form), the base rule they follow, and their
// copies: the forms that own their argument copy it anew, the others share
// it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "KDNEventPublisherObject.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmWksCtxAddTempCmdHdr.h"
#include "KDNPdmWksCtxCheckInAllCmdHdr.h"
#include "KDNPdmWksCtxCheckInCmdHdr.h"
#include "KDNPdmWksCtxCheckOutAllCmdHdr.h"
#include "KDNPdmWksCtxCheckOutCmdHdr.h"
#include "KDNPdmWksCtxCompareStructureCmdHdr.h"
#include "KDNPdmWksCtxCopyAttributesCmdHdr.h"
#include "KDNPdmWksCtxCreateNewVersionCmdHdr.h"
#include "KDNPdmWksCtxCusActionCmdHdr.h"
#include "KDNPdmWksCtxCustomExpandCmdHdr.h"
#include "KDNPdmWksCtxDeExpandCmdHdr.h"
#include "KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr.h"
#include "KDNPdmWksCtxDeleteRelCmdHdr.h"
#include "KDNPdmWksCtxDuplicateCmdHdr.h"
#include "KDNPdmWksCtxDuplicateDeleteCmdHdr.h"
#include "KDNPdmWksCtxDuplicateStructureCmdHdr.h"
#include "KDNPdmWksCtxDuplicateSupersedeCmdHdr.h"
#include "KDNPdmWksCtxExecuteCmdHdr.h"
#include "KDNPdmWksCtxExpandCmdHdr.h"
#include "KDNPdmWksCtxExpandMultiCmdHdr.h"
#include "KDNPdmWksCtxHighlightCmdHdr.h"
#include "KDNPdmWksCtxLoadInContextCmdHdr.h"
#include "KDNPdmWksCtxLoadStructureCmdHdr.h"
#include "KDNPdmWksCtxLoadWithLinksCmdHdr.h"
#include "KDNPdmWksCtxOpenCatalogCmdHdr.h"
#include "KDNPdmWksCtxOpenCatalogForEditCmdHdr.h"
#include "KDNPdmWksCtxOpenCmdHdr.h"
#include "KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr.h"
#include "KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr.h"
#include "KDNPdmWksCtxOpenInArasCmdHdr.h"
#include "KDNPdmWksCtxOpenInNewWndCmdHdr.h"
#include "KDNPdmWksCtxOpenWithLinksCmdHdr.h"
#include "KDNPdmWksCtxPromoteCmdHdr.h"
#include "KDNPdmWksCtxRelateNonBomToPartCmdHdr.h"
#include "KDNPdmWksCtxRelateToPartCmdHdr.h"
#include "KDNPdmWksCtxReviseCmdHdr.h"
#include "KDNPdmWksCtxSelectNodesCmdHdr.h"
#include "KDNPdmWksCtxShowNeighborCmdHdr.h"
#include "KDNPdmWksCtxSyncStrucFileToPartCmdHdr.h"
#include "KDNPdmWksCtxTempOpenCmdHdr.h"
#include "KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr.h"
#include "KDNPdmWksCtxUpdateParentCmpRelCmdHdr.h"
#include "KDNPdmWksCtxUpdateSubCmpRelsCmdHdr.h"
#include "KDNPdmWksCtxVersionInfoCmdHdr.h"
#include "KDNPdmWksSetCfgInfoOnRelsCmdHdr.h"

namespace {

// One row per header class. The single test below reads all it expects from the row, so a new
// class needs a row here and a higher count in the test. The 45 rows split into 40 of form 'P',
// two of 'C', two of 'D' and one of 'E'.
struct PdmRow {
  // Compared with the run-time class name of both the header and its clone, so it must be spelled
  // exactly like the class that Make constructs.
  const char* pcClass;
  // 'P' identifier and command (and argument), 'C' title and owned name, 'D'
  // title and owned expand information, 'E' title and the PDM tree.
  char cForm;
  // Expected answer of GetResourceFile(0). It can't be derived from the class name: many rows
  // share "KDNUI", and the set-configuration header uses the same catalogue as the custom-action
  // header.
  const char* pcResource;
  // Creates the header on the heap, and the caller must release it. Forms 'P' and 'E' pass the
  // pointer on as the header's argument. The lambdas of 'C' and 'D' leave it unnamed and pass a
  // value of their own instead.
  std::function<KDNCmdHdr*(void*)> Make;
};

// The table is a function-local static, built on the first call and returned by reference, so the
// row references taken in the test loop stay valid. Rows share one identifier and one command
// name, which is why the test can check a clone's identifier and command against fixed strings.
const std::vector<PdmRow>& PdmRows() {
  static const std::vector<PdmRow> s_Rows = {
      {"KDNPdmWksCtxAddTempCmdHdr", 'P', "KDNCtxAddTempCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxAddTempCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxCheckInAllCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxCheckInAllCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxCheckInCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxCheckInCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxCheckOutAllCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxCheckOutAllCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxCheckOutCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxCheckOutCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxCompareStructureCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxCompareStructureCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxCopyAttributesCmdHdr", 'P', "KDNCtxCopyAttributesCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxCopyAttributesCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxCreateNewVersionCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxCreateNewVersionCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxCusActionCmdHdr", 'C', "KDNCtxCusActionCmdHdr",
       [](void*) -> KDNCmdHdr* { return new KDNPdmWksCtxCusActionCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", CATUnicodeString("Title"), CATUnicodeString("Action")); }},
      {"KDNPdmWksCtxCustomExpandCmdHdr", 'E', "KDNCtxCustomExpandCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxCustomExpandCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", "Tree", a); }},
      {"KDNPdmWksCtxDeExpandCmdHdr", 'P', "KDNCtxDeExpandCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxDeExpandCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxDeleteRelCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxDeleteRelCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxDuplicateCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxDuplicateCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxDuplicateDeleteCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxDuplicateDeleteCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxDuplicateStructureCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxDuplicateStructureCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxDuplicateSupersedeCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxDuplicateSupersedeCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxExecuteCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxExecuteCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxExpandCmdHdr", 'D', "KDNCtxExpandCmdHdr",
       [](void*) -> KDNCmdHdr* { return new KDNPdmWksCtxExpandCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", CATString("Title"), KDNExpDlgRelExpandInfo()); }},
      {"KDNPdmWksCtxExpandMultiCmdHdr", 'D', "KDNCtxExpandMultiCmdHdr",
       [](void*) -> KDNCmdHdr* { return new KDNPdmWksCtxExpandMultiCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", CATString("Title"), KDNExpDlgRelExpandInfo()); }},
      {"KDNPdmWksCtxHighlightCmdHdr", 'P', "KDNCtxHighlightCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxHighlightCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxLoadInContextCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxLoadInContextCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxLoadStructureCmdHdr", 'P', "KDNCtxLoadStructureCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxLoadStructureCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxLoadWithLinksCmdHdr", 'P', "KDNCtxLoadWithLinksCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxLoadWithLinksCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxOpenCatalogCmdHdr", 'P', "KDNCtxOpenCatalogCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxOpenCatalogCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxOpenCatalogForEditCmdHdr", 'P', "KDNCtxOpenCatalogForEditCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxOpenCatalogForEditCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxOpenCmdHdr", 'P', "KDNCtxOpenCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxOpenCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr", 'P', "KDNCtxOpenDrawingWithRelatedCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr", 'P', "KDNCtxOpenDrawingWithRelatedCurrentCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxOpenInArasCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxOpenInArasCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxOpenInNewWndCmdHdr", 'P', "KDNCtxOpenInNewWndCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxOpenInNewWndCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxOpenWithLinksCmdHdr", 'P', "KDNCtxOpenWithLinksCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxOpenWithLinksCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxPromoteCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxPromoteCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxRelateNonBomToPartCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxRelateNonBomToPartCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxRelateToPartCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxRelateToPartCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxReviseCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxReviseCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxSelectNodesCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxSelectNodesCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxShowNeighborCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxShowNeighborCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxSyncStrucFileToPartCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxSyncStrucFileToPartCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxTempOpenCmdHdr", 'P', "KDNCtxTempOpenCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxTempOpenCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxUpdateParentCmpRelCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxUpdateParentCmpRelCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxUpdateSubCmpRelsCmdHdr", 'P', "KDNUI",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxUpdateSubCmpRelsCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksCtxVersionInfoCmdHdr", 'P', "KDNCtxVersionInfoCmdHdr",
       [](void* a) -> KDNCmdHdr* { return new KDNPdmWksCtxVersionInfoCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", a); }},
      {"KDNPdmWksSetCfgInfoOnRelsCmdHdr", 'C', "KDNCtxCusActionCmdHdr",
       [](void*) -> KDNCmdHdr* { return new KDNPdmWksSetCfgInfoOnRelsCmdHdr("KDNPdmTestCmdHdr", "KDNTestCmd", CATUnicodeString("Title"), CATUnicodeString("Action")); }},
  };
  // Returning the static by reference avoids copying 45 std::function objects at each of the two
  // calls in the test.
  return s_Rows;
}

// Gives the test an application frame and the event publisher through which it simulates login and
// expiry, on top of the global state that the base fixture sets up.
class PdmWindowHeaders : public KDNGlobVarsTest {
 protected:
  // The base fixture goes first and the frame second, so both exist by the time the publisher is
  // created and any header is built.
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    CATApplicationFrame::CreateFrame();
    m_pPublisher = KDNEventPublisherObject::CreateEventPublisherObject();
  }
  // Undoes SetUp in reverse: the frame goes before the base fixture's state does.
  void TearDown() override {
    // A failed ASSERT leaves the loop before the expiry event at its end. Clearing the login flag
    // here keeps such an exit from leaving a login behind for the next test, which expects headers
    // to start unavailable.
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    CATApplicationFrame::DeleteFrame();
    KDNGlobVarsTest::TearDown();
  }
  // Fetched anew in SetUp for each test. The test sends login and expiry through it instead of
  // setting flags on the headers.
  KDNEventPublisherObject* m_pPublisher = nullptr;
};

TEST_F(PdmWindowHeaders, EveryClassItsCopyAndTheBaseRule) {
  // Catches a row dropped or added by accident, since the loop below would pass silently with
  // fewer rows.
  EXPECT_EQ(PdmRows().size(), 45u);
  // Only the address matters, the value 3 is never read. The variable is declared outside the
  // loop, so it outlives each header and copy that points to it.
  int iArgument = 3;
  for (const PdmRow& Row : PdmRows()) {
    // The assertions are the same for every row, so the class name is attached to each failure
    // message to show which row broke.
    SCOPED_TRACE(Row.pcClass);
    // Forms 'C' and 'D' ignore the address passed here, which is why the argument checks below
    // split on bOwning.
    KDNCmdHdr* pHeader = Row.Make(&iArgument);
    EXPECT_STREQ(pHeader->IsA(), Row.pcClass);
    EXPECT_TRUE(pHeader->IsAKindOf("KDNCmdHdr"));
    // Index 0 is the row's own catalogue and index 1 the base class's. The second is the same for
    // every row, so it is written out instead of being kept in the table.
    EXPECT_EQ(pHeader->GetResourceFile(0).GetStdString(), Row.pcResource);
    EXPECT_EQ(pHeader->GetResourceFile(1).GetStdString(), "KDNCmdHdr");
    EXPECT_EQ(pHeader->GetLibrary().GetStdString(), "KDNUILib");
    // Holds for the first row because nothing has logged in yet, and for later rows because the
    // loop ends with the expiry event.
    EXPECT_FALSE(pHeader->IsAvailable()) << "before any login";
    // The nested choice reads: 'P' has no title, 'E' has "Tree", and what remains, 'C' and 'D',
    // has "Title". These are the literals passed in the table's lambdas, so the two places must
    // change together.
    EXPECT_EQ(pHeader->GetTitle().ConvertToStdString(), Row.cForm == 'P' ? "" : Row.cForm == 'E' ? "Tree" : "Title");
    // True for the forms that make their own argument, a text for 'C' and expand information for
    // 'D'. Form 'E' takes a title too, but shares its argument like 'P'.
    const bool bOwning = Row.cForm == 'C' || Row.cForm == 'D';
    // Compares addresses: a sharing header must hand back the very pointer it was given. For an
    // owning header the address can't be known beforehand, so the next line asks only that there
    // is one.
    if (!bOwning) EXPECT_EQ(pHeader->GetArgument(), &iArgument);
    if (bOwning) EXPECT_NE(pHeader->GetArgument(), nullptr);

    // The header was built before this event, so its availability has to follow the login state
    // without the header being made again.
    m_pPublisher->DispatchLoginOkCallback();
    EXPECT_TRUE(pHeader->IsAvailable()) << "logged in, nothing running";
    // The clone is taken while the login is in force, because its own availability is checked a
    // few lines further down.
    CATCommandHeader* pCopy = pHeader->Clone();
    // ASSERT, not EXPECT: each following line dereferences the copy, so the test has to stop on
    // null.
    ASSERT_NE(pCopy, nullptr);
    EXPECT_STREQ(pCopy->IsA(), Row.pcClass);
    // The identifier and command are the ones from the table's lambdas, so the clone must carry
    // both over from its source.
    EXPECT_EQ(pCopy->GetID().GetStdString(), "KDNPdmTestCmdHdr");
    EXPECT_EQ(pCopy->GetClass().GetStdString(), "KDNTestCmd");
    EXPECT_TRUE(pCopy->IsAvailable()) << "the copy was evaluated";
    if (bOwning) {
      // Different addresses show that the source and the copy don't share one object, so releasing
      // one can't free the other's argument.
      EXPECT_NE(pCopy->GetArgument(), pHeader->GetArgument()) << "a separate copy";
      EXPECT_EQ(pCopy->GetTitle().ConvertToStdString(), "") << "the copy carries no title";
    } else {
      // The reverse rule for 'P' and 'E': the copy points to the same object as its source, here
      // iArgument, which belongs to the test and not to either header.
      EXPECT_EQ(pCopy->GetArgument(), pHeader->GetArgument());
    }
    // Read before the source is released, so that the check below looks at the object the copy
    // held all along.
    const void* pCopyArgument = pCopy->GetArgument();
    // The source goes first on purpose. With the copy still alive, a text of form 'C' that had
    // been shared would now be gone, and the check below would read freed memory instead of
    // "Action".
    pHeader->Release();
    // The copy's argument outlives the source.
    if (Row.cForm == 'C') EXPECT_EQ(static_cast<const CATUnicodeString*>(pCopyArgument)->ConvertToStdString(), "Action");
    // The copy has a reference of its own, so it needs its own release. Nothing may use
    // pCopyArgument after this for the owning forms.
    pCopy->Release();
    // Ends the login so that the next row's header starts out unavailable again. Without it the
    // check before the login would fail from the second row on.
    m_pPublisher->DispatchLoginExpiredCallback();
  }
}

}  // namespace
