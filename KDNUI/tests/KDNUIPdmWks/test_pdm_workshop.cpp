// The PDM workshop: its 40 fixed headers with their arguments, its access
// tree, workbench, add-ins, factories and transition, and the headers the
// schema calls for (expand, custom expand, custom action, set
// configuration) with their identifiers, titles and arguments.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <map>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCmdWorkshop.h"
#include "CATCommandHeader.h"
#include "CATDlgNotifyDriver.h"
#include "CATExtIWorkbenchTransition.h"
#include "CATIGenericFactory.h"
#include "CATIKDNPdmWksConfiguration.h"
#include "CATIWorkshop.h"
#include "KDNEventPublisherObject.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNIPdmWkbAddin.h"
#include "KDNIPdmWkbFactory.h"
#include "KDNIPdmWksAddin.h"
#include "KDNIPdmWksFactory.h"
#include "KDNOpenFileData.h"
#include "KDNPdmTree.h"
#include "KDNPdmWksCtxCusActionCmdHdr.h"
#include "KDNPdmWksCtxExpandCmdHdr.h"
#include "KDNPdmWksCtxExpandMultiCmdHdr.h"
#include "KDNPdmWksSetCfgInfoOnRelsCmdHdr.h"
#include "KDNSchemaRelation.h"
#include "KDNSessionTestSupport.h"
#include "KDNSystemUtil.h"

namespace {

// Runs the workshop's CreateCommands against whatever schema and session a test has prepared, then
// gives access to the headers by identifier. It also keeps the headers so that they are released
// at the end of each test.
class PdmWorkshop : public KDNGlobVarsTest {
 protected:
  // The notification driver is reset here as well as in TearDown, because the tests count the
  // boxes shown and one left over from elsewhere would change the count.
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    m_pPublisher = KDNEventPublisherObject::CreateEventPublisherObject();
  }
  // The order matters: headers are released first, then the application runs its pending work
  // while the frame still exists, and only then do the frame and the base fixture's state go.
  void TearDown() override {
    for (CATCommandHeader* pHeader : m_Headers) pHeader->Release();
    // The pointers are stale after the release above, so the list is emptied before anything else
    // runs.
    m_Headers.clear();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }
  // The workshop's CreateCommands: the identifiers it declared, in order of
  // the registry; the headers are taken over by the test.
  std::vector<std::string> CreateCommands() {
    // Finds the new identifiers by difference: it notes the registry, runs CreateCommands and
    // keeps what was not there before. Schema and session must be in place before the call, since
    // the headers are decided during it.
    CATIWorkshop* pWorkshop = nullptr;
    // The ASSERT macros of GoogleTest work only in functions that return void. This one returns a
    // list, so the failure is recorded with EXPECT and the next line leaves with an empty result.
    EXPECT_EQ(S_OK, CATInstantiateComponent("KDNPdmWks", IID_CATIWorkshop, (void**)&pWorkshop));
    if (!pWorkshop) return {};
    // The registry is static and shared by the process, so identifiers declared earlier may still
    // be in it. They are taken out below and don't count towards the 40 headers that the tests
    // expect.
    const std::vector<std::string> Before = CATCommandHeader::GetDeclaredIds();
    pWorkshop->CreateCommands();
    // The workshop is released at once; the tests then work with the headers alone.
    pWorkshop->Release();
    std::vector<std::string> Ids;
    for (const std::string& Id : CATCommandHeader::GetDeclaredIds()) {
      // An identifier that was already declared is skipped, so its header is neither listed nor
      // released by this test.
      if (std::find(Before.begin(), Before.end(), Id) != Before.end()) continue;
      CATCommandHeader* pHeader = nullptr;
      // A header is kept only if the lookup succeeds, while the identifier is listed either way.
      // Tests that compare m_Headers.size() with the number of identifiers therefore also show
      // that each declared identifier leads to a header.
      if (SUCCEEDED(CATAfrGetCommandHeader(Id.c_str(), pHeader))) m_Headers.push_back(pHeader);
      Ids.push_back(Id);
    }
    // Sorted so that tests can compare with a sorted list, whatever order the workshop declares
    // its headers in.
    std::sort(Ids.begin(), Ids.end());
    return Ids;
  }
  // Looks up a header and returns null for an unknown identifier, which the tests use to prove
  // that a header is absent. The lookup's result code is not needed for that. Callers do not
  // release what they get.
  static CATCommandHeader* Header(const std::string& iId) {
    CATCommandHeader* pHeader = nullptr;
    CATAfrGetCommandHeader(iId.c_str(), pHeader);
    return pHeader;
  }
  KDNEventPublisherObject* m_pPublisher = nullptr;
  // Filled by CreateCommands and released once each in TearDown, so a test must not release these
  // headers itself.
  std::vector<CATCommandHeader*> m_Headers;
};

// Mirrors the record that the check-in and check-out headers carry. It is read through a cast from
// an untyped pointer, so the order and size of the fields must match what the workshop stores; the
// compiler can't notice a difference.
struct CheckPair {
  int iScope;
  int iSource;
};
// Mirrors the duplicate headers' record in the same way: one int followed by three single bytes. A
// field inserted or widened on either side would shift the digits that the test compares.
struct DuplicateArg {
  int iType;
  unsigned char bDelete, bSupersede, bThird;
};

// A schema without relations, trees or custom actions: exactly the fixed
// headers, with their classes, commands and arguments; the check-in rows
// under the claim identifiers when claim and unclaim are offered.
TEST_F(PdmWorkshop, FixedHeadersClassesCommandsAndArguments) {
  // No schema content is added here, so what is created is the fixed set and nothing else.
  const std::vector<std::string> Ids = CreateCommands();
  ASSERT_EQ(Ids.size(), 40u);
  // The identifiers depend on this setting, so the test asks for it and works out its expectations
  // instead of assuming one variant.
  const bool bClaim = KDNSystemUtil::UseClaimUnclaim() ? true : false;
  // Only the identifier changes with the setting. With claim offered, the header registered as
  // KDNPdmWksCtxUnclaimCmdHdr is still of class KDNPdmWksCtxCheckInCmdHdr and still starts
  // KDNCheckInCmd, as the table below states.
  const std::string CheckIn = bClaim ? "KDNPdmWksCtxUnclaimCmdHdr" : "KDNPdmWksCtxCheckInCmdHdr";
  const std::string CheckOut = bClaim ? "KDNPdmWksCtxClaimCmdHdr" : "KDNPdmWksCtxCheckOutCmdHdr";
  const std::string CheckInAll = bClaim ? "KDNPdmWksCtxUnclaimAllCmdHdr" : "KDNPdmWksCtxCheckInAllCmdHdr";
  const std::string CheckOutAll = bClaim ? "KDNPdmWksCtxClaimAllCmdHdr" : "KDNPdmWksCtxCheckOutAllCmdHdr";
  // The identifier of the variant not in use must lead nowhere. For the other three pairs the
  // comparison of the complete list further down proves the same.
  EXPECT_EQ(Header(bClaim ? "KDNPdmWksCtxCheckInCmdHdr" : "KDNPdmWksCtxUnclaimCmdHdr"), nullptr);
  // identifier, header class ("" = the identifier), command class
  const std::vector<std::vector<std::string>> Rows = {
      {"KDNPdmWksCtxLoadStructureCmdHdr", "", "KDNLoadAllStructureCmd"},
      {"KDNPdmWksCtxLoadWithLinksCmdHdr", "", "KDNLoadAllStructureCmd"},
      {"KDNPdmWksCtxAddTempCmdHdr", "", "KDNAddTempCmd"},
      {CheckIn, "KDNPdmWksCtxCheckInCmdHdr", "KDNCheckInCmd"},
      {CheckOut, "KDNPdmWksCtxCheckOutCmdHdr", "KDNCheckOutCmd"},
      {CheckInAll, "KDNPdmWksCtxCheckInAllCmdHdr", "KDNCheckInCmd"},
      {CheckOutAll, "KDNPdmWksCtxCheckOutAllCmdHdr", "KDNCheckOutCmd"},
      {"KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr", "", "KDNDelNewestFileOfBusObjCmd"},
      {"KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr", "", "KDNUnlinkAndDelNewestFileOfBusObjCmd"},
      {"KDNPdmWksCtxPromoteCmdHdr", "", "KDNPromoteCmd"},
      {"KDNPdmWksCtxDeleteRelCmdHdr", "", "KDNDeleteRelationCmd"},
      {"KDNPdmWksCtxReviseCmdHdr", "", "KDNReviseCmd"},
      {"KDNPdmWksCtxCreateNewVersionCmdHdr", "", "KDNReviseCmd"},
      {"KDNPdmWksCtxUpdateSubCmpRelsCmdHdr", "", "KDNUpdateSubCmpRelsCmd"},
      {"KDNPdmWksCtxUpdateParentCmpRelCmdHdr", "", "KDNUpdateSubCmpRelsCmd"},
      {"KDNPdmWksCtxCompareStructureCmdHdr", "", "KDNCompareStructureCmd"},
      {"KDNPdmWksCtxDeExpandCmdHdr", "", "KDNDeExpandCmd"},
      {"KDNPdmWksCtxOpenInNewWndCmdHdr", "", "KDNOpenInNewWndCmd"},
      {"KDNPdmWksCtxOpenCmdHdr", "", "KDNOpenCmd"},
      {"KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr", "", "KDNOpenCmd"},
      {"KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr", "", "KDNOpenCmd"},
      {"KDNPdmWksCtxOpenWithLinksCmdHdr", "", "KDNOpenCmd"},
      {"KDNPdmWksCtxOpenCatalogCmdHdr", "", "KDNOpenCmd"},
      {"KDNPdmWksCtxOpenCatalogForEditCmdHdr", "", "KDNOpenCmd"},
      {"KDNPdmWksCtxVersionInfoCmdHdr", "", "KDNVersionInfoCmd"},
      {"KDNPdmWksCtxTempOpenCmdHdr", "", "KDNTempOpenCmd"},
      {"KDNPdmWksCtxHighlightCmdHdr", "", "KDNHighlightCmd"},
      {"KDNPdmWksCtxCopyAttributesCmdHdr", "", "KDNCopyAttributesCmd"},
      {"KDNPdmWksCtxSyncStrucFileToPartCmdHdr", "", "KDNSyncStrucFileToPartCmd"},
      {"KDNPdmWksCtxExecuteCmdHdr", "", "KDNExecuteCmd"},
      {"KDNPdmWksCtxDuplicateCmdHdr", "", "KDNDuplicateCmd"},
      {"KDNPdmWksCtxDuplicateStructureCmdHdr", "", "KDNDuplicateCmd"},
      {"KDNPdmWksCtxDuplicateDeleteCmdHdr", "", "KDNDuplicateCmd"},
      {"KDNPdmWksCtxDuplicateSupersedeCmdHdr", "", "KDNDuplicateCmd"},
      {"KDNPdmWksCtxRelateToPartCmdHdr", "", "KDNRelateToPartCmd"},
      {"KDNPdmWksCtxRelateNonBomToPartCmdHdr", "", "KDNRelateNonBomToPartCmd"},
      {"KDNPdmWksCtxShowNeighborCmdHdr", "", "KDNShowNeighborCmd"},
      {"KDNPdmWksCtxSelectNodesCmdHdr", "", "KDNSelectNodesCmd"},
      {"KDNPdmWksCtxLoadInContextCmdHdr", "", "KDNLoadInContextCmd"},
      {"KDNPdmWksCtxOpenInArasCmdHdr", "", "KDNOpenInArasCmd"},
  };
  // Collected from the table's first column, so the list of identifiers is written only once.
  std::vector<std::string> Expected;
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row[0]);
    Expected.push_back(Row[0]);
    CATCommandHeader* pHeader = Header(Row[0]);
    // Stops at the first missing header, because the lines below and the argument checks later on
    // dereference the result.
    ASSERT_NE(pHeader, nullptr);
    // An empty second column means that the class has the same name as the identifier. Only the
    // four check-in and check-out rows fill it in, as their identifiers vary.
    EXPECT_EQ(pHeader->IsA(), Row[1].empty() ? Row[0] : Row[1]);
    EXPECT_EQ(pHeader->GetClass().GetStdString(), Row[2]);
  }
  std::sort(Expected.begin(), Expected.end());
  // Equal sorted lists rule out both a missing and an unexpected header. The loop alone would not
  // notice an extra one.
  EXPECT_EQ(Ids, Expected);

  // The arguments: none, an open record, a byte, a check pair (shared by the
  // pair of one variant), a duplicate record.
  const auto Open = [](const std::string& iId) {
    // The argument is untyped, so the cast is right only for headers that carry an open record or
    // nothing at all. The lambda must not be used on the others.
    const KDNOpenFileData* p = static_cast<const KDNOpenFileData*>(Header(iId)->GetArgument());
    // Writes the record as links flag, slash, load mode: "0/5" is a record without links in mode
    // 5. A null argument becomes "none", so headers without a record can be compared in the same
    // way.
    return p ? std::to_string(p->bLoadFileWithLinks) + "/" + std::to_string(static_cast<int>(p->LoadMode))
             : std::string("none");
  };
  EXPECT_EQ(Open("KDNPdmWksCtxLoadStructureCmdHdr"), "none");
  // Load-with-links and open-with-links expect the same values, although they start different
  // commands, KDNLoadAllStructureCmd and KDNOpenCmd.
  EXPECT_EQ(Open("KDNPdmWksCtxLoadWithLinksCmdHdr"), "1/1");
  EXPECT_EQ(Open("KDNPdmWksCtxOpenCmdHdr"), "none");
  // These open headers all start KDNOpenCmd, so the record is what tells the command which entry
  // was chosen: 5 and 6 for drawings, 9 and 10 for catalogues.
  EXPECT_EQ(Open("KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr"), "0/5");
  EXPECT_EQ(Open("KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr"), "0/6");
  EXPECT_EQ(Open("KDNPdmWksCtxOpenWithLinksCmdHdr"), "1/1");
  EXPECT_EQ(Open("KDNPdmWksCtxOpenCatalogCmdHdr"), "0/9");
  EXPECT_EQ(Open("KDNPdmWksCtxOpenCatalogForEditCmdHdr"), "0/10");
  const auto Byte = [](const std::string& iId) {
    // Reads the first byte behind the pointer. There is no null case as in Open, so use it only
    // for headers that must have an argument.
    return static_cast<int>(*static_cast<const unsigned char*>(Header(iId)->GetArgument()));
  };
  // One byte separates two entries with the same command: revise and create-new-version both start
  // KDNReviseCmd, with 0 and 1. The two update headers share KDNUpdateSubCmpRelsCmd and differ in
  // the same way.
  EXPECT_EQ(Byte("KDNPdmWksCtxReviseCmdHdr"), 0);
  EXPECT_EQ(Byte("KDNPdmWksCtxCreateNewVersionCmdHdr"), 1);
  EXPECT_EQ(Byte("KDNPdmWksCtxUpdateSubCmpRelsCmdHdr"), 0);
  EXPECT_EQ(Byte("KDNPdmWksCtxUpdateParentCmpRelCmdHdr"), 1);
  // Compares addresses: check-in and check-out of one variant hold the same record, so a change
  // made through one would be seen by the other. The single and the "all" variant must have
  // separate records.
  EXPECT_EQ(Header(CheckIn)->GetArgument(), Header(CheckOut)->GetArgument());
  EXPECT_EQ(Header(CheckInAll)->GetArgument(), Header(CheckOutAll)->GetArgument());
  EXPECT_NE(Header(CheckIn)->GetArgument(), Header(CheckInAll)->GetArgument());
  const CheckPair* pSingle = static_cast<const CheckPair*>(Header(CheckIn)->GetArgument());
  const CheckPair* pAll = static_cast<const CheckPair*>(Header(CheckInAll)->GetArgument());
  // The two numbers are joined as digits, scope first. The single variant gives 0 and 0, so "00";
  // the "all" variant gives 1 and 0, so "10".
  EXPECT_EQ(std::to_string(pSingle->iScope) + std::to_string(pSingle->iSource), "00");
  EXPECT_EQ(std::to_string(pAll->iScope) + std::to_string(pAll->iSource), "10");
  const auto Duplicate = [](const std::string& iId) {
    const DuplicateArg* p = static_cast<const DuplicateArg*>(Header(iId)->GetArgument());
    // Joins type, delete, supersede and third flag into four digits, so one comparison covers the
    // whole record. "0100" means type 0 with only the delete flag set.
    return std::to_string(p->iType) + std::to_string(p->bDelete) + std::to_string(p->bSupersede) +
           std::to_string(p->bThird);
  };
  EXPECT_EQ(Duplicate("KDNPdmWksCtxDuplicateCmdHdr"), "0000");
  // The structure variant differs by its type and not by a flag, while delete and supersede keep
  // type 0 and set one flag each. The third flag is 0 in all four records.
  EXPECT_EQ(Duplicate("KDNPdmWksCtxDuplicateStructureCmdHdr"), "1000");
  EXPECT_EQ(Duplicate("KDNPdmWksCtxDuplicateDeleteCmdHdr"), "0100");
  EXPECT_EQ(Duplicate("KDNPdmWksCtxDuplicateSupersedeCmdHdr"), "0010");
  // Creating the fixed headers must not show a message, so any box here means that a step reported
  // a failure.
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
}

// The access tree (an empty menu bar, no toolbar), the interface names, the
// workbench and add-ins that declare nothing, the transition's document type
// and the factories by name.
TEST_F(PdmWorkshop, AccessTreeWorkbenchAddinsFactoriesAndTransition) {
  // Checks the parts around the commands one after another. Each object is fetched by component
  // name and released as soon as its answers have been compared.
  CATIWorkshop* pWorkshop = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNPdmWks", IID_CATIWorkshop, (void**)&pWorkshop));
  EXPECT_STREQ(pWorkshop->GetWorkbenchInterface(), "CATIKDNPdmWksConfiguration");
  EXPECT_STREQ(pWorkshop->GetAddinInterface(), "KDNIPdmWksAddin");
  CATCmdWorkshop* pTree = pWorkshop->CreateWorkshop();
  // The workshop is released before its tree is examined, so the tree must not depend on the
  // workshop staying alive.
  pWorkshop->Release();
  ASSERT_NE(pTree, nullptr);
  EXPECT_EQ(pTree->GetName().GetStdString(), "KDNPdmWks");
  EXPECT_EQ(pTree->GetPersistence(), 1);
  EXPECT_EQ(pTree->GetChild(), nullptr) << "no toolbar";
  // Stops on null because the next two lines go through the menu bar.
  ASSERT_NE(pTree->GetMenu(), nullptr);
  EXPECT_EQ(pTree->GetMenu()->GetName().GetStdString(), "KDNPdmWksMbr");
  EXPECT_EQ(pTree->GetMenu()->GetChild(), nullptr);
  pTree->Release();

  CATIKDNPdmWksConfiguration* pWorkbench = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNPdmWkb", IID_CATIKDNPdmWksConfiguration, (void**)&pWorkbench));
  // Taken before the workbench and both add-ins run, so one comparison after the last of them
  // covers all three CreateCommands calls.
  const std::vector<std::string> Before = CATCommandHeader::GetDeclaredIds();
  pWorkbench->CreateCommands();
  // A null result is the expected answer here: the workbench contributes no access tree of its
  // own, just as the add-ins below return no toolbars.
  EXPECT_EQ(pWorkbench->CreateWorkbench(), nullptr);
  EXPECT_STREQ(pWorkbench->GetAddinInterface(), "KDNIPdmWkbAddin");
  // Both lists start empty and must still be empty after the call, which shows that the workbench
  // adds no interface to either.
  std::vector<const char*> Default, Custom;
  pWorkbench->GetCustomInterfaces(&Default, &Custom);
  EXPECT_TRUE(Default.empty() && Custom.empty());
  pWorkbench->Release();
  KDNIPdmWksAddin* pWksAddin = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNPdmWksAddin", IID_KDNIPdmWksAddin, (void**)&pWksAddin));
  pWksAddin->CreateCommands();
  EXPECT_EQ(pWksAddin->CreateToolbars(), nullptr);
  pWksAddin->Release();
  KDNIPdmWkbAddin* pWkbAddin = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNPdmWkbAddin", IID_KDNIPdmWkbAddin, (void**)&pWkbAddin));
  pWkbAddin->CreateCommands();
  EXPECT_EQ(pWkbAddin->CreateToolbars(), nullptr);
  pWkbAddin->Release();
  // Compares the complete registry, not only its size, so an identifier exchanged for another
  // would be noticed too.
  EXPECT_EQ(CATCommandHeader::GetDeclaredIds(), Before) << "the workbench and add-ins declare nothing";

  CATIWorkbenchTransition* pTransition = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNPdmWks_trans", IID_CATIWorkbenchTransition, (void**)&pTransition));
  EXPECT_EQ(pTransition->GetDocumentType().GetStdString(), "KDNDocument");
  pTransition->Release();

  // The factories, code extensions of the application frame.
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  ASSERT_NE(pFrame, nullptr);
  KDNIPdmWksFactory* pWksFactory = nullptr;
  KDNIPdmWkbFactory* pWkbFactory = nullptr;
  // Both interfaces are asked of the same frame object. Each successful query gives a reference of
  // its own, hence the two releases at the end of the test.
  ASSERT_EQ(S_OK, pFrame->QueryInterface(IID_KDNIPdmWksFactory, (void**)&pWksFactory));
  ASSERT_EQ(S_OK, pFrame->QueryInterface(IID_KDNIPdmWkbFactory, (void**)&pWkbFactory));
  // Maps a component name to the factory that should claim it, with "-" for neither. The
  // lower-case row shows that names are matched with regard to case, and the add-in row that
  // add-ins are not made by these factories.
  const std::map<std::string, std::string> Makes = {
      {"KDNPdmWks", "wks"}, {"KDNPdmWkb", "wkb"}, {"KDNPdmWksAddin", "-"}, {"", "-"}, {"kdnpdmwks", "-"}};
  for (const auto& Case : Makes) {
    // The workshop factory is asked first, and the workbench factory only if the first says no.
    // "wkb" therefore proves two things: the first refused the name and the second accepted it.
    const std::string Maker = pWksFactory->IsFactoryOf(Case.first.c_str())   ? "wks"
                              : pWkbFactory->IsFactoryOf(Case.first.c_str()) ? "wkb"
                                                                             : "-";
    EXPECT_EQ(Maker, Case.second) << Case.first;
  }
  // CreateObject takes the name of an interface, whereas IsFactoryOf above takes the name of a
  // component. The class name of the result shows which component was made.
  CATBaseUnknown* pMade = pWksFactory->CreateObject("CATIWorkshop");
  ASSERT_NE(pMade, nullptr);
  EXPECT_STREQ(pMade->IsA(), "KDNPdmWks");
  pMade->Release();
  // KDNIPdmWkbAddin is a real interface, but not one of the workshop, so null is expected. The
  // unknown name given to the workbench factory below must end the same way.
  EXPECT_EQ(pWksFactory->CreateObject("KDNIPdmWkbAddin"), nullptr) << "an interface the workshop lacks";
  pMade = pWkbFactory->CreateObject("CATIKDNPdmWksConfiguration");
  ASSERT_NE(pMade, nullptr);
  EXPECT_STREQ(pMade->IsA(), "KDNPdmWkb");
  pMade->Release();
  EXPECT_EQ(pWkbFactory->CreateObject("NoSuchInterface"), nullptr);
  pWksFactory->Release();
  pWkbFactory->Release();
}

// The cases are chosen with care. "Part BOM" has both directions, and only left to right asks for
// multi-expand and levels. "Part Document" has only right to left and adds information "D".
// "Loose" allows expanding but names no direction, so no expand header is expected for it. Part
// has two custom actions, "Part BOM" has one and Document none.
const char* const kRelations =
    "<object name=\"Part\" displayName=\"Part\" icon=\"I_Part\">"
    "<customContextAction name=\"Release\"/><customContextAction name=\"Archive\"/></object>"
    "<object name=\"Document\" displayName=\"Document\" icon=\"I_Doc\"/>"
    "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_Bom\" createAllowed=\"true\" expandAllowed=\"true\">"
    "<customContextAction name=\"Swap\"/>"
    "<leftToRightRelationship name=\"BOM\" displayName=\"BOM\" multipleExpand=\"true\" setMultiExpandLevels=\"true\"/>"
    "<rightToLeftRelationship name=\"UsedIn\" displayName=\"UsedIn\"/>"
    "<leftObject name=\"Part\"/><rightObject name=\"Part\"/></relation>"
    "<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_PD\" createAllowed=\"true\" expandAllowed=\"true\" info=\"D\">"
    "<rightToLeftRelationship name=\"Parts\" displayName=\"Parts\" multipleExpand=\"true\"/>"
    "<leftObject name=\"Part\"/><rightObject name=\"Document\"/></relation>"
    "<relation name=\"Loose\" displayName=\"Loose\" icon=\"I_L\" createAllowed=\"true\" expandAllowed=\"true\">"
    "<leftObject name=\"Part\"/><rightObject name=\"Part\"/></relation>"
    "<pdmTree name=\"Models\"><pdmTreeRel class=\"Part BOM\" direction=\"LEFT_TO_RIGHT\"/></pdmTree>";

// The schema's headers: expand headers per direction (multi only where the
// direction asks for it, "AddBomChild" never while BOM below non-BOM is not
// allowed, the four level headers), the relation's information in the
// identifier, a custom-expand header per tree titled by its name, a
// custom-action header per action of objects and relations, and the four
// set-configuration actions, all "---" before a login: one header.
TEST_F(PdmWorkshop, SchemaDrivenHeaders) {
  // The XML must be added before InstallSchema, and the schema installed before CreateCommands,
  // which reads it while it makes the headers.
  m_SchemaXml.Add(kRelations);
  InstallSchema();
  std::vector<std::string> Ids = CreateCommands();
  // Drops the fixed headers by their common prefix, leaving the 13 that come from the schema.
  // Calling rfind with position 0 can match only at the start, so it tests the prefix without
  // searching further. The sorted order survives the removal.
  Ids.erase(std::remove_if(Ids.begin(), Ids.end(),
                           [](const std::string& iId) { return iId.rfind("KDNPdmWksCtx", 0) == 0; }),
            Ids.end());
  // An expand identifier is built from the kind, the relation's name, the arrow and the
  // information, as in "Part Document", "<-" and "D". Action identifiers join the owner's and the
  // action's name with underscores, so "Swap" of the relation becomes "Part BOM_Swap_CmdHdr".
  EXPECT_EQ(Ids, (std::vector<std::string>{
                     "MultiExpandArasPart BOM->",
                     "MultiExpandArasPart Document<-D",
                     "Part BOM_Swap_CmdHdr",
                     "Part_Archive_CmdHdr",
                     "Part_Release_CmdHdr",
                     "PdmTreeArasStdModels",
                     "SingleExpandArasPart BOM->",
                     "SingleExpandArasPart BOM->Levels1",
                     "SingleExpandArasPart BOM->Levels2",
                     "SingleExpandArasPart BOM->Levels3",
                     "SingleExpandArasPart BOM->LevelsSpecific",
                     "SingleExpandArasPart BOM<-",
                     "SingleExpandArasPart Document<-D",
                 }));
  // The expand information each header owns.
  const auto Info = [](const std::string& iId) -> std::string {
    // Puts everything an expand header carries into one line of text, so that a failed comparison
    // shows all its settings together.
    CATCommandHeader* pHeader = Header(iId);
    const KDNExpDlgRelExpandInfo* p = nullptr;
    // The two header classes are tried in turn, and a cast that doesn't fit gives null and leaves
    // p alone. An unknown identifier gives a null header, both casts fail and the answer is
    // "none".
    if (auto* pSingle = dynamic_cast<KDNPdmWksCtxExpandCmdHdr*>(pHeader)) p = pSingle->GetOwnedArgument();
    if (auto* pMulti = dynamic_cast<KDNPdmWksCtxExpandMultiCmdHdr*>(pHeader)) p = pMulti->GetOwnedArgument();
    if (!p || !p->GetRelationPtr()) return "none";
    // Cuts off the first 12 characters, the length of "KDNPdmWksCtx", so KDNPdmWksCtxExpandCmdHdr
    // is shown as "ExpandCmdHdr".
    return std::string(pHeader->IsA()).substr(12) + " " + p->GetRelationPtr()->GetName().ConvertToStdString() +
           (p->UseAsLeftToRightExpand() ? " ->" : " <-") + " multi " + std::to_string(p->IsMultiExpand()) +
           " list " + std::to_string(p->ShowResultInListView()) + " bom " +
           std::to_string(p->ExpandBomChildrenForNonBom()) + " levels " + std::to_string(p->MultiExpandLevelsSet()) +
           "/" + std::to_string(p->MultiExpandLevelsValue()) + " query " +
           std::to_string(p->GetExecutedFromQueryDialog()) + " title '" +
           pHeader->GetTitle().ConvertToStdString() + "' " + pHeader->GetClass().GetStdString();
  };
  // Single and multi expand share the command KDNExpandCmd. They differ in the header class and in
  // the multi flag of the information they own.
  EXPECT_EQ(Info("MultiExpandArasPart BOM->"),
            "ExpandMultiCmdHdr Part BOM -> multi 1 list 0 bom 0 levels 0/0 query 0 title '' KDNExpandCmd");
  EXPECT_EQ(Info("SingleExpandArasPart BOM->"),
            "ExpandCmdHdr Part BOM -> multi 0 list 0 bom 0 levels 0/0 query 0 title '' KDNExpandCmd");
  EXPECT_EQ(Info("SingleExpandArasPart BOM<-"),
            "ExpandCmdHdr Part BOM <- multi 0 list 0 bom 0 levels 0/0 query 0 title '' KDNExpandCmd");
  EXPECT_EQ(Info("MultiExpandArasPart Document<-D"),
            "ExpandMultiCmdHdr Part Document <- multi 1 list 0 bom 0 levels 0/0 query 0 title '' KDNExpandCmd");
  // The directions' display names have no text in the schema's catalogue:
  // no title. The level headers: the level word's text in "KDNUI".
  const std::map<std::string, std::pair<std::string, std::string>> Levels = {
      {"Levels1", {"1/1", "1 level"}},
      {"Levels2", {"1/2", "2 levels"}},
      {"Levels3", {"1/3", "3 levels"}},
      {"LevelsSpecific", {"1/-1", "Other number of levels..."}}};
  // The first text is the "levels set" flag and the level value: "1/2" means set, with two levels,
  // and "1/-1" belongs to the entry for another number. Level headers are of the single-expand
  // class with the multi flag at 0; the level setting alone makes them different.
  for (const auto& Level : Levels)
    EXPECT_EQ(Info("SingleExpandArasPart BOM->" + Level.first),
              "ExpandCmdHdr Part BOM -> multi 0 list 0 bom 0 levels " + Level.second.first + " query 0 title '" +
                  Level.second.second + "' KDNExpandCmd");

  // The identifier ends with the tree's name from the schema, here "Models", and the title is that
  // same name.
  CATCommandHeader* pTree = Header("PdmTreeArasStdModels");
  EXPECT_STREQ(pTree->IsA(), "KDNPdmWksCtxCustomExpandCmdHdr");
  EXPECT_EQ(pTree->GetClass().GetStdString(), "KDNCustomExpandCmd");
  EXPECT_EQ(pTree->GetTitle().ConvertToStdString(), "Models");
  // Stops on null because the next line casts the untyped argument to a KDNPdmTree and asks for
  // its name.
  ASSERT_NE(pTree->GetArgument(), nullptr);
  EXPECT_EQ(static_cast<KDNPdmTree*>(pTree->GetArgument())->GetName().ConvertToStdString(), "Models");

  for (const char* pcAction : {"Release", "Archive"}) {
    // The cast checks the class as well as the presence: null means either no such header or one
    // of another class.
    auto* pAction = dynamic_cast<KDNPdmWksCtxCusActionCmdHdr*>(Header(std::string("Part_") + pcAction + "_CmdHdr"));
    ASSERT_NE(pAction, nullptr) << pcAction;
    EXPECT_EQ(pAction->GetClass().GetStdString(), "KDNCusCtxActionCmd");
    EXPECT_EQ(pAction->GetTitle().ConvertToStdString(), pcAction) << "the name when the catalogue has no text";
    // The owned text is the action's name. It equals the title here only because the title fell
    // back to the name.
    EXPECT_EQ(pAction->GetOwnedArgument()->ConvertToStdString(), pcAction);
  }
  // The session names no configuration action: no header stands for one.
  EXPECT_EQ(Header("---_CmdHdr"), nullptr);
  // Ids now holds just the 13 schema-driven identifiers, while m_Headers still has the fixed ones:
  // 40 + 13 = 53.
  EXPECT_EQ(m_Headers.size(), 40u + Ids.size()) << "no repeated set-configuration header is made";
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
}

// With a session that allows BOM children below non-BOM structures and
// names the configuration actions: the "AddBomChild" multi-expand header
// exists left to right only, titled by the extension and the catalogue's
// text, and each relation's four set-configuration actions are headers of
// their own (once, whatever the number of relations).
TEST_F(PdmWorkshop, SessionSettingsAddBomChildrenAndConfigurationActions) {
  m_SchemaXml.Add(kRelations);
  InstallSchema();
  // The session must be stored before CreateCommands, because both the extra multi-expand header
  // and the configuration headers depend on these attributes. Only three configuration actions are
  // named, so the unnamed case is tested alongside.
  ASSERT_EQ(S_OK, KDNStoreSession({{"AllowBomInNonBomStructure", "true"},
                                   {"SetConfigAtInstanceRelation", "SetInst"},
                                   {"SetConfigAtReferenceRelation", "SetRef"},
                                   {"RemoveConfigAtInstanceRelation", "RemoveInst"}}));
  std::vector<std::string> Ids = CreateCommands();
  // Captures Ids by reference and searches the whole list, as the fixed headers are not removed in
  // this test.
  const auto Has = [&Ids](const std::string& iId) { return std::find(Ids.begin(), Ids.end(), iId) != Ids.end(); };
  ASSERT_TRUE(Has("MultiExpandArasPart BOM->AddBomChild"));
  // "Part Document" does have a plain multi-expand header from right to left, so this shows that
  // the extension depends on the direction and not only on multi-expand being asked for.
  EXPECT_FALSE(Has("MultiExpandArasPart Document<-DAddBomChild")) << "never right to left";
  auto* pBom = dynamic_cast<KDNPdmWksCtxExpandMultiCmdHdr*>(Header("MultiExpandArasPart BOM->AddBomChild"));
  ASSERT_NE(pBom, nullptr);
  EXPECT_EQ(pBom->GetTitle().ConvertToStdString(), "AddBomChild (with BOM children)");
  // The extended header is a multi-expand header without a level limit; what sets it apart is the
  // flag for BOM children.
  EXPECT_TRUE(pBom->GetOwnedArgument()->ExpandBomChildrenForNonBom());
  EXPECT_TRUE(pBom->GetOwnedArgument()->IsMultiExpand());
  EXPECT_FALSE(pBom->GetOwnedArgument()->MultiExpandLevelsSet());
  // The plain multi-expand header of the same direction does not expand BOM
  // children.
  auto* pPlain = dynamic_cast<KDNPdmWksCtxExpandMultiCmdHdr*>(Header("MultiExpandArasPart BOM->"));
  ASSERT_NE(pPlain, nullptr);
  EXPECT_FALSE(pPlain->GetOwnedArgument()->ExpandBomChildrenForNonBom());
  for (const char* pcAction : {"SetInst", "SetRef", "RemoveInst"}) {
    // The identifier is the action's name plus "_CmdHdr" without an owner in front, as in
    // "SetInst_CmdHdr". The cast makes sure that it is the set-configuration class and not an
    // ordinary custom action.
    auto* pConfig = dynamic_cast<KDNPdmWksSetCfgInfoOnRelsCmdHdr*>(Header(std::string(pcAction) + "_CmdHdr"));
    ASSERT_NE(pConfig, nullptr) << pcAction;
    EXPECT_EQ(pConfig->GetOwnedArgument()->ConvertToStdString(), pcAction);
    EXPECT_EQ(pConfig->GetTitle().ConvertToStdString(), pcAction);
  }
  // Each identifier listed must have led to a header. Ids still holds the fixed headers here, so
  // nothing is added as in the test above.
  EXPECT_EQ(m_Headers.size(), Ids.size());
  // The fourth action the session does not name has no header.
  EXPECT_EQ(Header("---_CmdHdr"), nullptr);
  // 40 fixed headers, 14 expand, tree and custom-action headers (the 13 of the test above plus the
  // "AddBomChild" one) and 3 configuration actions, 57 in all. Two relations with directions still
  // give each action only once.
  EXPECT_EQ(Ids.size(), 40u + 14u + 3u);
  // The fixture's TearDown does not clear the stored attributes by name, so the test removes them
  // itself; otherwise they could reach tests that expect no session.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A node that defines one custom action twice: the custom-action step ends
// with its error shown once, and the later steps are made all the same.
TEST_F(PdmWorkshop, FailingCustomActionShownOnceAndLaterStepsRun) {
  // Works on a copy, because kRelations is shared by the other schema tests and is constant.
  std::string Xml = kRelations;
  // A replacement of length 0 inserts without removing anything, so Part now lists Release,
  // Release, Archive. The searched text must occur in kRelations exactly as written: if it were
  // not found, replace would throw out_of_range.
  Xml.replace(Xml.find("<customContextAction name=\"Archive\"/>"), 0, "<customContextAction name=\"Release\"/>");
  m_SchemaXml.Add(Xml);
  InstallSchema();
  const std::vector<std::string> Ids = CreateCommands();
  // One box for the whole step, not one for each action.
  EXPECT_EQ(CATDlgNotifyDriver::TakeShownBoxes().size(), 1u);
  // Even the first of the two equal actions leaves no header behind under that identifier.
  EXPECT_TRUE(std::find(Ids.begin(), Ids.end(), "Part_Release_CmdHdr") == Ids.end());
  // The tree's header stands for the steps that have to run although the custom actions failed.
  EXPECT_TRUE(std::find(Ids.begin(), Ids.end(), "PdmTreeArasStdModels") != Ids.end());
}

// Without a schema every schema-driven step fails: the fixed headers are
// made all the same; the expand steps only trace their failure, the
// custom-action and set-configuration steps each show theirs once.
TEST_F(PdmWorkshop, WithoutASchemaTheFixedHeadersStayAndTwoStepsShowTheirFailure) {
  // Takes away the schema itself, unlike the first test, which keeps one without content. That is
  // why failures are expected here and none there.
  RemoveCurrentSchema();
  // The result is dropped on purpose: it clears boxes shown so far, so the count at the end
  // belongs to CreateCommands alone.
  CATDlgNotifyDriver::TakeShownBoxes();
  const std::vector<std::string> Ids = CreateCommands();
  EXPECT_EQ(Ids.size(), 40u);
  // Exactly two: a third box would mean that an expand step had begun to show its failure, and
  // fewer that one of the two reporting steps had gone quiet.
  EXPECT_EQ(CATDlgNotifyDriver::TakeShownBoxes().size(), 2u);
}

}  // namespace

// The identifiers of the workshop's own interfaces are stored as they are
// registered: the dictionary and every add-in of the workshop name them.
TEST_F(PdmWorkshop, InterfaceIdentifiersAsRegistered) {
  const auto Text = [](const IID& iIID) {
    // The text takes 32 hexadecimal digits and 4 hyphens, so 36 characters and the closing null
    // fit into 40.
    char acText[40];
    // Upper-case digits with leading zeros give a fixed form that can be compared as text. Data1
    // is an unsigned long on Windows and the format expects unsigned int, hence the casts; the
    // bytes of Data4 are promoted to int by themselves.
    std::snprintf(acText, sizeof acText, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned>(iIID.Data1), static_cast<unsigned>(iIID.Data2),
                  static_cast<unsigned>(iIID.Data3), iIID.Data4[0], iIID.Data4[1], iIID.Data4[2], iIID.Data4[3],
                  iIID.Data4[4], iIID.Data4[5], iIID.Data4[6], iIID.Data4[7]);
    return std::string(acText);
  };
  // Each row pairs the address of an identifier with its expected text. These values are a
  // contract with whatever is registered under them, so a mismatch calls for correcting the
  // definition and not for adapting the text here.
  const std::pair<const IID*, const char*> Cases[] = {
      {&IID_CATIKDNPdmWksConfiguration, "5D3FEB02-6E32-4D21-9A27-7F20795957C6"},
      {&IID_KDNIPdmWksAddin, "D208593E-5C8E-429A-93B4-3E7B0EC95E6C"},
      {&IID_KDNIPdmWkbAddin, "2D7503C5-08BD-47CE-BB8F-0BE4D1ACBF36"},
      {&IID_KDNIPdmWksFactory, "A35CAA7E-A8FF-4DC5-A97C-05C0FAA9BD61"},
      {&IID_KDNIPdmWkbFactory, "79C9FAA3-FCC8-47B3-AE6B-5FB81B1FB630"},
  };
  // Text returns a std::string, so the comparison is by content and a failure prints both
  // identifiers in readable form.
  for (const auto& c : Cases) EXPECT_EQ(Text(*c.first), c.second);
}
