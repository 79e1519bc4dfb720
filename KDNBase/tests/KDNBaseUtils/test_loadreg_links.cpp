// The load registry: links that follow a document or a product, the clean-up of
// a root's load, child lists, reference and instance attributes, CATIA file items
// and the pairs of values of one key.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNLoadRegistryTestFixture.h"

namespace {

using namespace kdn_loadreg_test;

// A document saved under a new name is linked under its new PDM object name
// to the part and file given; without them its links go, the old name's
// links stay.
TEST_F(LoadRegistry, ADocumentsLinksFollowItsNameOrGo) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_Folder / "B.CATPart").c_str()));
  const KDNIPdmNode_var spPart = LmTestObjNode::Make("P1");
  const KDNIPdmNode_var spFile = LmTestObjNode::Make("F1");
  LM::Link(LM::PdmObjNameToFile, "A/CAD Part", "F0");
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.UpdateCatDocToPdmObjLinks(pDocument, spPart, spFile)));
  EXPECT_EQ("P1", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Part"));
  EXPECT_EQ("F1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("F0", LM::LinkOf(LM::PdmObjNameToFile, "A/CAD Part"));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.UpdateCatDocToPdmObjLinks(pDocument, NULL_var, NULL_var)));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Part"));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("F0", LM::LinkOf(LM::PdmObjNameToFile, "A/CAD Part"));
  EXPECT_EQ("AssertionFailedERR_1003 pDocument != NULL",
            Outcome(g_KDNLoadManager.UpdateCatDocToPdmObjLinks(NULL, spPart, spFile)));
  CATDocumentServices::Remove(*pDocument);

  // A document of a type the session cannot map to a PDM class has no PDM
  // object name: the call throws the error of the mapping, also through the
  // product form, whose own part-number links are already set by then.
  CATDocument* pUnmapped = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pUnmapped));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pUnmapped, (m_Folder / "U.xyz").c_str()));
  const auto Thrown = [](auto&& iCall) {
    std::string text = "nothing thrown";
    CATTry {
      const HRESULT hr = iCall();
      text = "returned " + Outcome(hr);
    }
    CATCatch(CATError, pError) {
      text = kdn_test::ErrorText(pError);
      pError->Release();
    }
    CATEndTry;
    return text;
  };
  EXPECT_EQ("HResultFailedERR_1001 KDNPdmSessionUtil::CatDocTypeCatToPdm",
            Thrown([&] { return g_KDNLoadManager.UpdateCatDocToPdmObjLinks(pUnmapped, spPart, spFile); }));
  const CATIProduct_var spUnmapped = LmTestDocProduct::Make("PN-U", pUnmapped);
  EXPECT_EQ("HResultFailedERR_1001 KDNPdmSessionUtil::CatDocTypeCatToPdm",
            Thrown([&] { return g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks(spUnmapped, spPart, spFile); }));
  EXPECT_EQ("P1", LM::LinkOf(LM::PartNumberToPart, "PN-U"));
  EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-U"));
  CATDocumentServices::Remove(*pUnmapped);

  // A document type the session gives no class is linked under its name
  // and an empty class.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"}, {"CATPartType", "CAD Part"}, {"CATProductType", ""}}));
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pProduct));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pProduct, (m_Folder / "C.CATProduct").c_str()));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.UpdateCatDocToPdmObjLinks(pProduct, spPart, NULL_var)));
  EXPECT_EQ("P1", LM::LinkOf(LM::PdmObjNameToPart, "C/"));
  CATDocumentServices::Remove(*pProduct);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A product's part number follows it to the PDM part and file, and so do its
// document's file name (only where file names are independent of part
// numbers) and its document's PDM object name; without a file node the file
// links go and the part link stays. Without a part node nothing changes.
TEST_F(LoadRegistry, AProductsLinksFollowItsPartNumberOrGo) {
  for (const char* pcIndependent : {"false", "true"}) {
    SCOPED_TRACE(pcIndependent);
    const bool bIndependent = *pcIndependent == 't';
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                     {"CATPartType", "CAD Part"},
                                     {"CATPartCheckInOutFormat", "Native CATPart"},
                                     {"IndependentNativeFileName", pcIndependent}}));
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_Folder / "B.CATPart").c_str()));
    const CATIProduct_var spProduct = LmTestDocProduct::Make("PN-B", pDocument);
    const KDNIPdmNode_var spPart = LmTestObjNode::Make("P1");
    const KDNIPdmNode_var spFile = LmTestObjNode::Make("F1");

    EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnPartObj",
              Outcome(g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks(spProduct, NULL_var, spFile)));
    for (int iKind : {LM::PartNumberToPart, LM::PartNumberToFile}) EXPECT_EQ("", LM::LinkOf(iKind, "PN-B"));
    EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));

    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks(spProduct, spPart, spFile)));
    EXPECT_EQ("P1", LM::LinkOf(LM::PartNumberToPart, "PN-B"));
    EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
    EXPECT_EQ(bIndependent ? "F1" : "", LM::LinkOf(LM::FileNameToFile, "B.CATPart"));
    EXPECT_EQ("P1", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Part"));
    EXPECT_EQ("F1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));

    ASSERT_EQ(S_OK, LM::Link(LM::FileNameToFile, "B.CATPart", "F9"));
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks(spProduct, spPart, NULL_var)));
    EXPECT_EQ("P1", LM::LinkOf(LM::PartNumberToPart, "PN-B"));
    EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
    EXPECT_EQ(bIndependent ? "" : "F9", LM::LinkOf(LM::FileNameToFile, "B.CATPart"));
    EXPECT_EQ("P1", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Part"));
    EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));

    CATDocumentServices::Remove(*pDocument);
    g_KDNLoadManager.CleanAllHashtables();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  }
}

// ---- the clean-up of a root's load ----

// A relation below the part number of an open document keeps its links,
// whichever was recorded first; one whose node has left the session does not.
TEST_F(LoadRegistry, RootCleanUpSparesIndependentlyOfRecordingOrder) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_Folder / "P.CATPart").c_str()));
  KDNIPdmNode_var spFile = LmTestObjNode::Make("F", LmFileInfo("P.CATPart", "P"));
  KDNIPdmNode_var spOther = LmTestObjNode::Make("G", LmFileInfo("Q.CATPart", "Q"));
  KDNIPdmNode_var spRel = LmTestRelNode::Make("R");
  KDNFakePdmNodeCont::AddNode("F", spFile);
  KDNFakePdmNodeCont::AddNode("G", spOther);
  KDNFakePdmNodeCont::AddNode("R", spRel);
  for (bool bRelationFirst : {true, false}) {
    SCOPED_TRACE(bRelationFirst ? "relation recorded first" : "file recorded first");
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
    if (bRelationFirst) LM::LinkInstance("P/x.1", "R");
    LM::Link(LM::PartNumberToFile, "P", "F");
    LM::Link(LM::PartNumberToFile, "Q", "G");
    LM::LinkInstance("Q/y.1", "R2");
    // A relation that has left the session goes, below an open parent too.
    LM::LinkInstance("P/z.1", "R3");
    if (!bRelationFirst) LM::LinkInstance("P/x.1", "R");
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"));
    EXPECT_EQ("F", LM::LinkOf(LM::PartNumberToFile, "P"));
    EXPECT_EQ("R", LM::RelationOf("P/x.1"));
    EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "Q"));
    EXPECT_EQ("", LM::RelationOf("Q/y.1"));
    EXPECT_EQ("", LM::RelationOf("P/z.1"));
    EXPECT_EQ("", LM::ListOf("ROOT", true));
  }
  // A relation whose first instance names no parent ends the clean-up at its
  // key: the keys before it lose their links, it and those after it keep
  // theirs, and the root keeps its record.
  {
    KDNFakePdmNodeCont::AddNode("RN", LmTestRelNode::Make("RN"));
    KDNFakePdmNodeCont::AddNode("H", LmTestObjNode::Make("H", LmFileInfo("T.CATPart", "T")));
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
    LM::Link(LM::PartNumberToFile, "P", "F");
    LM::Link(LM::PartNumberToFile, "Q", "G");
    LM::LinkInstance("noparent", "RN");
    LM::Link(LM::PartNumberToFile, "T", "H");
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
    EXPECT_EQ(kdn_test::kAssertionFailed, Outcome(g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"))
                                              .substr(0, kdn_test::kAssertionFailed.size()));
    EXPECT_EQ("F", LM::LinkOf(LM::PartNumberToFile, "P"));
    EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "Q"));
    EXPECT_EQ("RN", LM::RelationOf("noparent"));
    EXPECT_EQ("H", LM::LinkOf(LM::PartNumberToFile, "T"));
    EXPECT_EQ("F|G|RN|H", LM::ListOf("ROOT", true));
  }
  // With the BOM part structure nothing is spared, an open document neither.
  for (const char* pcBom : {"false", "true"}) {
    SCOPED_TRACE(std::string("UseBomPartStructure ") + pcBom);
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", pcBom}}));
    KDNFakePdmNodeCont::AddNode("FB", LmTestObjNode::Make("FB", LmFileInfo("P.CATPart", "P")));
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
    LM::Link(LM::PartNumberToFile, "P", "FB");
    LM::LinkInstance("P/x.1", "R");
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"));
    const bool bSpared = std::string(pcBom) == "false";
    EXPECT_EQ(bSpared ? "FB" : "", LM::LinkOf(LM::PartNumberToFile, "P"));
    EXPECT_EQ(bSpared ? "R" : "", LM::RelationOf("P/x.1"));
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A CATPart shown in visualisation mode (a cgr of the cache in the session)
// keeps its links like an open document; another part and a drawing of the
// same name do not. The session is asked once for the whole clean-up.
TEST_F(LoadRegistry, RootCleanUpSparesPartsShownInVisualisationMode) {
  KDNIPdmNode_var spShown = LmTestObjNode::Make("F", LmFileInfo("Shown.CATPart", "S"));
  KDNIPdmNode_var spOther = LmTestObjNode::Make("G", LmFileInfo("Other.CATPart", "O"));
  KDNIPdmNode_var spDrawing = LmTestObjNode::Make("D", LmFileInfo("Shown.CATDrawing", "SD"));
  KDNFakePdmNodeCont::AddNode("F", spShown);
  KDNFakePdmNodeCont::AddNode("G", spOther);
  KDNFakePdmNodeCont::AddNode("D", spDrawing);
  const std::filesystem::path Cache = m_Folder / "cache" / "#02" / "parts";
  std::filesystem::create_directories(Cache);
  CATDocument* pCgr = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("cgr", pCgr));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pCgr, (Cache / "Shown.CATPart.2026-01-01-10.00.00.cgr").c_str()));

  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
  LM::Link(LM::FileNameToFile, "Shown.CATPart", "F");
  LM::Link(LM::PartNumberToFile, "S", "F");
  LM::Link(LM::PartNumberToFile, "O", "G");
  LM::Link(LM::PartNumberToFile, "SD", "D");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"));
  EXPECT_EQ("F", LM::LinkOf(LM::PartNumberToFile, "S"));
  EXPECT_EQ("F", LM::LinkOf(LM::FileNameToFile, "Shown.CATPart"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "O"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "SD"));
  EXPECT_EQ("", LM::ListOf("ROOT", true));
  Delete_Session("test");
}

// A root's clean-up given back (a load of the root that failed before it
// linked anything): every link with its index entries, the drawing's part
// link, the instances in their relation's order and at their places in the
// parent's child list, that list's mark of the load and the root's record
// are as before, the saved registry byte for byte. Where the load
// registered a key anew meanwhile, its later link stays; what it recorded
// under the root follows the keys recorded before, so the root's next
// clean-up reaches everything.
TEST_F(LoadRegistry, RootCleanUpGivenBackLeavesTheLinksAsTheyWere) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  CATListValCATUnicodeString Children;
  for (const char* pcInfo : {"P/a.1", "P/b.1", "P/c.1"}) Children.Append(pcInfo);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("P", Children, 1));
  // The load that recorded them has ended.
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
  LM::Link(LM::PartNumberToPart, "P", "K");
  LM::Link(LM::PartNumberToFile, "P", "F");
  LM::Link(LM::PdmObjNameToFile, "P/CAD Part", "F");
  LM::Link(LM::PdmObjNameToFile, "D/CAD Drawing", "G");
  LM::LinkInstance("P/b.1", "R");
  LM::LinkInstance("P/c.1", "R");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
  // The drawing's part, registered outside this root's loads: only the
  // drawing's own clean-up takes its part link away.
  LM::Link(LM::PdmObjNameToPart, "D/CAD Drawing", "KD");
  const std::string Before = Saved();
  ASSERT_EQ("PdmObjNameToPartLink:D/CAD Drawing", LM::IndexOf("KD"));
  ASSERT_EQ("K|F|G|R", LM::ListOf("ROOT", true));
  auto ChildList = [] {
    CATListValCATUnicodeString Infos;
    unsigned char bProcessed = 0;
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("P", &Infos, 1, NULL));
    EXPECT_EQ(S_OK, g_KDNLoadManager.ChildInstanceNamesAreProcessed("P", &bProcessed, 1));
    std::string Text = bProcessed ? "marked:" : "";
    for (int i = 1; i <= Infos.Size(); ++i) Text += std::string(i > 1 ? "|" : "") + Infos[i].ConvertToChar();
    return Text;
  };

  for (bool bRegisteredMeanwhile : {false, true}) {
    SCOPED_TRACE(bRegisteredMeanwhile ? "the load registered keys meanwhile" : "nothing registered meanwhile");
    KDNRemovedRootLinks Removed;
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT", &Removed));
    EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToPart, "D/CAD Drawing"));
    EXPECT_EQ("", LM::RelationOf("P/b.1"));
    EXPECT_EQ("marked:P/a.1", ChildList());
    EXPECT_EQ("", LM::ListOf("ROOT", true));
    EXPECT_EQ("ROOT", std::string(Removed.GetRootPartNumber().ConvertToChar()));
    EXPECT_EQ(7, Removed.GetLinkCount());
    if (bRegisteredMeanwhile) {
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
      LM::Link(LM::PartNumberToFile, "P", "F2");
      LM::Link(LM::PartNumberToFile, "N", "H");
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
    }
    ASSERT_EQ(S_OK, g_KDNLoadManager.PutBackRemovedRootLinks(&Removed));
    EXPECT_TRUE(Removed.IsEmpty());
    EXPECT_EQ("KD", LM::LinkOf(LM::PdmObjNameToPart, "D/CAD Drawing"));
    EXPECT_EQ("F", LM::LinkOf(LM::PdmObjNameToFile, "P/CAD Part"));
    EXPECT_EQ("R", LM::RelationOf("P/c.1"));
    EXPECT_EQ("P/b.1|P/c.1", LM::ListOf("R", false));
    EXPECT_EQ("P/a.1|P/b.1|P/c.1", ChildList());
    EXPECT_EQ("PartNumberToPartLink:P", LM::IndexOf("K"));
    EXPECT_EQ("PdmObjNameToPartLink:D/CAD Drawing", LM::IndexOf("KD"));
    if (!bRegisteredMeanwhile) {
      EXPECT_EQ("PartNumberToFileLink:P;PdmObjNameToFileLink:P/CAD Part", LM::IndexOf("F"));
      EXPECT_EQ(Before, Saved());
      continue;
    }
    EXPECT_EQ("F2", LM::LinkOf(LM::PartNumberToFile, "P"));
    EXPECT_EQ("PdmObjNameToFileLink:P/CAD Part", LM::IndexOf("F"));
    EXPECT_EQ("K|F|G|R|F2|H", LM::ListOf("ROOT", true));
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"));
    for (int iKind : {LM::PartNumberToPart, LM::PartNumberToFile, LM::PdmObjNameToPart})
      EXPECT_EQ("", LM::LinkOf(iKind, iKind == LM::PdmObjNameToPart ? "D/CAD Drawing" : "P"));
    EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "N"));
    EXPECT_EQ("", LM::RelationOf("P/b.1"));
  }
  // Nothing held: nothing to give back.
  KDNRemovedRootLinks Nothing;
  EXPECT_EQ(S_OK, g_KDNLoadManager.PutBackRemovedRootLinks(&Nothing));
}

// ---- attribute sets and records ----

TEST_F(LoadRegistry, ChildListsRefuseEntriesTheyWouldReadBackOtherwise) {
  CATListValCATUnicodeString Infos;
  Infos.Append("P/a.1");
  Infos.Append("P/b.1");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("P", Infos, 1));
  unsigned char bProcessed = 0;
  ASSERT_EQ(S_OK, g_KDNLoadManager.ChildInstanceNamesAreProcessed("P", &bProcessed, 1));
  EXPECT_EQ(1, bProcessed) << "the mark is read where it is written";
  // An entry holding the separator would come back as two.
  CATListValCATUnicodeString Bad = Infos;
  Bad.Append("P/c|d.1");
  EXPECT_EQ(kdn_test::kAssertionFailed, Outcome(g_KDNLoadManager.SetChildInstanceInfosAtLoad("P", Bad, 1))
                                            .substr(0, kdn_test::kAssertionFailed.size()));
  CATListValCATUnicodeString Read;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("P", &Read, 1, NULL));
  EXPECT_TRUE(Read == Infos);
  // Removing a relation takes its instance out of the parent's list.
  LM::LinkInstance("P/a.1", "R");
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(LmTestRelNode::Make("R")));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("P", &Read, 1, NULL));
  ASSERT_EQ(1, Read.Size());
  EXPECT_EQ("P/b.1", std::string(Read[1].ConvertToChar()));
}

// The reference attributes of a product are kept under the part number its
// link gives, one value per name, a persistent and a temporary value apart;
// a read of what was never written fails, an empty value is a value. The PDM
// node type reads empty until it is set; the origin of a duplicated drawing
// is kept under the drawing's file name.
TEST_F(LoadRegistry, ReferenceAttributesNodeTypeAndOriginOfADrawing) {
  const CATIProduct_var spProduct = LmTestProduct::Make("PN-R");
  auto Read = [](const CATIProduct_var& spOf, const char* pcName, unsigned char bPersistent) {
    CATUnicodeString usValue = "untouched";
    const HRESULT hr = g_KDNLoadManager.GetPsnNodeRefAttr(spOf, pcName, &usValue, 0, bPersistent);
    return SUCCEEDED(hr) ? "'" + usValue.ConvertToStdString() + "'" : Outcome(hr);
  };
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find", Read(spProduct, "Note", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(spProduct, "Note", "first", 0, 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(spProduct, "Note", "second", 0, 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(spProduct, "Note", "temporary", 0, 0));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(spProduct, "Empty", "", 0, 1));
  EXPECT_EQ("'second'", Read(spProduct, "Note", 1));
  EXPECT_EQ("'temporary'", Read(spProduct, "Note", 0));
  EXPECT_EQ("''", Read(spProduct, "Empty", 1));
  EXPECT_EQ(0u, Read(spProduct, "Other", 1).rfind("HResultFailedERR_1001", 0));
  CATUnicodeString usByKey;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPsnNodeRefAttr(CATUnicodeString("PN-R"), "Note", &usByKey, 1));
  EXPECT_EQ("second", usByKey.ConvertToStdString());
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  EXPECT_EQ("'second'", Read(spProduct, "Note", 1));
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find", Read(spProduct, "Note", 0));
  // A write without a name fails, the set it made stays.
  const CATIProduct_var spOther = LmTestProduct::Make("PN-S");
  EXPECT_NE(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(spOther, "", "x", 0, 1));
  CATError::CATCleanLastError();
  EXPECT_EQ(0u, Read(spOther, "Note", 1).rfind("HResultFailedERR_1001", 0));
  EXPECT_EQ(std::string::npos, Read(spOther, "Note", 1).find("KDNHashTableUtil::Find"));

  CATUnicodeString usType = "untouched";
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(spOther, &usType, 0));
  EXPECT_EQ("", usType.ConvertToStdString());
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(spOther, "Assembly", 0));
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(spOther, &usType, 0));
  EXPECT_EQ("Assembly", usType.ConvertToStdString());
  EXPECT_EQ("'Assembly'", Read(spOther, "PdmNodeType", 1));

  CATUnicodeString usOrigin = "untouched";
  // Nothing recorded: a plain failure, the value untouched.
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetOriginatesFrom("D.CATDrawing", &usOrigin)));
  EXPECT_EQ("untouched", usOrigin.ConvertToStdString());
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetOriginatesFrom("D.CATDrawing", "K9"));
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetOriginatesFrom("D.CATDrawing", &usOrigin));
  EXPECT_EQ("K9", usOrigin.ConvertToStdString());
  EXPECT_EQ("K9", LM::FileAttr("D.CATDrawing", "OriginatedFromCad"));
  EXPECT_EQ(0u, Outcome(g_KDNLoadManager.GetOriginatesFrom("", &usOrigin)).rfind(kdn_test::kAssertionFailed, 0));
  EXPECT_EQ(0u, Outcome(g_KDNLoadManager.SetOriginatesFrom("E.CATDrawing", "")).rfind(kdn_test::kAssertionFailed, 0));
  EXPECT_EQ("<none>", LM::FileAttr("E.CATDrawing", "OriginatedFromCad"));
}

// Temporary CATProducts: the children recorded last for a part number, an
// empty list still a record; the parent link of a part number; PDM keys
// whose part number was verified, kept over the clean-up of the temporary
// tables and dropped with everything else.
TEST_F(LoadRegistry, TemporaryCatProductsParentLinksAndVerifiedKeys) {
  unsigned char bHas = 7;
  CATListValCATUnicodeString PartNumbers;
  PartNumbers.Append("kept");
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetTempCatProdPartNumbers(&bHas, &PartNumbers));
  EXPECT_EQ(0, bHas);
  EXPECT_EQ(1, PartNumbers.Size());

  const KDNIPdmNode_var spFirst = LmTestObjNode::Make("C1");
  const KDNIPdmNode_var spSecond = LmTestObjNode::Make("C2");
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddChildPsnNodesForTempCatProd("T1", kdn_test::ObjectList({spFirst})));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddChildPsnNodesForTempCatProd("T1", kdn_test::ObjectList({spSecond})));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddChildPsnNodesForTempCatProd("T2", CATListValCATBaseUnknown_var()));
  CATListValCATBaseUnknown_var Children = kdn_test::ObjectList({spFirst});
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildrenForTempCatProd("T1", &Children, 0));
  ASSERT_EQ(1, Children.Size());
  EXPECT_TRUE(Children[1] == CATBaseUnknown_var(spSecond)) << "the second list only";
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildrenForTempCatProd("T2", &Children, 0));
  EXPECT_EQ(0, Children.Size());
  Children = kdn_test::ObjectList({spFirst});
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildrenForTempCatProd("NONE", &Children, 1));
  EXPECT_EQ(0, Children.Size());
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetTempCatProdPartNumbers(&bHas, &PartNumbers));
  EXPECT_EQ(1, bHas);
  ASSERT_EQ(3, PartNumbers.Size()) << "appended to what the list held";
  EXPECT_EQ(1, PartNumbers.Locate("T1") > 1 && PartNumbers.Locate("T2") > 1 ? 1 : 0);
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveTempCatProductEntry("T1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveTempCatProductEntry("T1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildrenForTempCatProd("T1", &Children, 0));
  EXPECT_EQ(0, Children.Size());

  CATUnicodeString usParent = "untouched";
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetTempProdLinkForPartNumber("T1", &usParent)));
  EXPECT_EQ("untouched", usParent.ConvertToStdString());
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddTempProdToParentLink("T1", "P1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddTempProdToParentLink("T1", "P2"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetTempProdLinkForPartNumber("T1", &usParent));
  EXPECT_EQ("P2", usParent.ConvertToStdString());
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveTempProdToParentLink("T1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveTempProdToParentLink("T1", 1));
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetTempProdLinkForPartNumber("T1", &usParent)));

  EXPECT_EQ(0, g_KDNLoadManager.IsPartnumberVerifiedById("K1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddVerifiedPsnPartnumberById("K1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddVerifiedPsnPartnumberById("K1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  EXPECT_EQ(1, g_KDNLoadManager.IsPartnumberVerifiedById("K1"));
  EXPECT_EQ(0, g_KDNLoadManager.IsPartnumberVerifiedById("k1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetTempCatProdPartNumbers(&bHas, nullptr));
  EXPECT_EQ(1, bHas) << "the temporary clean-up keeps the children";
  g_KDNLoadManager.CleanAllHashtables();
  EXPECT_EQ(0, g_KDNLoadManager.IsPartnumberVerifiedById("K1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetTempCatProdPartNumbers(&bHas, nullptr));
  EXPECT_EQ(0, bHas);

  // An empty part number is recorded as given, but listing the part numbers
  // refuses it and leaves the flag; asked for the flag alone, it counts.
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddChildPsnNodesForTempCatProd("", kdn_test::ObjectList({spFirst})));
  bHas = 7;
  EXPECT_EQ(0u, Outcome(g_KDNLoadManager.GetTempCatProdPartNumbers(&bHas, &PartNumbers))
                    .rfind(kdn_test::kAssertionFailed, 0));
  EXPECT_EQ(7, bHas);
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetTempCatProdPartNumbers(&bHas, nullptr));
  EXPECT_EQ(1, bHas);
  g_KDNLoadManager.CleanAllHashtables();
}

// Asking whether a file without a mark is archive content answers with the
// caller's flag; asked as "not content", the file then holds a stored "false".
TEST_F(LoadRegistry, ArchiveContentGetterRecordsFalseAndSyncReasonsRoundTrip) {
  unsigned char bContent = 1;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("A.CATPart", &bContent, NULL));
  EXPECT_EQ(1, bContent);
  EXPECT_EQ(kEmptyHt, Saved()) << "asked as content: nothing is stored";
  bContent = 0;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("A.CATPart", &bContent, NULL));
  EXPECT_EQ(0, bContent);
  EXPECT_EQ("false", LM::FileAttr("A.CATPart", "IsRvqArchiveContent"));
  EXPECT_EQ(nullptr, CATError::CATGetLastError(E_FAIL));
  bContent = 1;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("A.CATPart", &bContent, NULL));
  EXPECT_EQ(0, bContent) << "the stored false is read back";
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot("P", 1, "arc.zip"));
  unsigned char bRoot = 0;
  CATUnicodeString usArchive;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot("P", &bRoot, &usArchive));
  EXPECT_EQ(1, bRoot);
  EXPECT_EQ("arc.zip", std::string(usArchive.ConvertToChar()));

  KDNIPdmObjNode_var spNode(LmTestObjNode::Make("K", LmFileInfo(nullptr, "P")));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.SetSyncIsNecessary(spNode, static_cast<KDNSyncReason>(3))));
  unsigned char bNecessary = 0;
  unsigned int uiReasons = 0;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(spNode, &bNecessary, &uiReasons));
  EXPECT_EQ(1, bNecessary);
  EXPECT_EQ(3u, uiReasons);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(spNode, KDN_SYNC_REASON_SYNC_NOT_NECESSARY));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(spNode, &bNecessary, &uiReasons));
  EXPECT_EQ(0, bNecessary);
  EXPECT_EQ(0u, uiReasons);
  // The node leaving the session resets the reference flags of its part number.
  ASSERT_EQ(S_OK, LM::SetPsnNodeRefAttr("P", "IsAuxFile", "true"));
  ASSERT_EQ(S_OK, LM::SetPsnNodeRefAttr("P", "PdmNodeType", "BOM"));
  ASSERT_EQ(S_OK, LM::SetPsnNodeRefAttr("P", "CreatedAtLoad", "true", 0));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(KDNIPdmNode_var(spNode)));
  const struct {
    const char* pcName;
    unsigned char bPersistent;
    const char* pcValue;
  } Reset[] = {{"IsAuxFile", 1, "false"},
               {"IgnoreAtUpdateRef", 1, "false"},
               {"PdmNodeType", 1, ""},
               {"CreatedAtLoad", 0, "false"},
               {"ProcessOnlyDirectChildNodes", 1, "false"},
               {"Is2DCatProduct", 1, "false"}};
  for (const auto& r : Reset) {
    SCOPED_TRACE(r.pcName);
    CATUnicodeString usValue;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetPsnNodeRefAttr("P", r.pcName, &usValue, r.bPersistent));
    EXPECT_EQ(r.pcValue, std::string(usValue.ConvertToChar()));
  }
}

// A part and its file of one CATIA part number keep their own new-in-update
// marks (the key is class and part number); a node never marked has none to
// read, and the text form takes its text as the whole key.
TEST_F(LoadRegistry, NewInUpdateMarksAreKeptPerClassAndPartNumber) {
  KDNIPdmNode_var spPart(LmTestObjNode::Make("KP", LmClassFileInfo("Part", nullptr, nullptr, "PN")));
  KDNIPdmNode_var spFile(LmTestObjNode::Make("KF", LmClassFileInfo("CAD", "pn.CATPart", nullptr, "PN")));
  unsigned char bNew = 7;
  EXPECT_TRUE(FAILED(g_KDNLoadManager.GetNewInUpdate(spPart, &bNew)));
  CATError::CATCleanLastError();
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.SetNewInUpdate(spPart, 1)));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.SetNewInUpdate(spFile, 0)));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate(spPart, &bNew));
  EXPECT_EQ(1, bNew);
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate(spFile, &bNew));
  EXPECT_EQ(0, bNew);
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate(CATUnicodeString("Part/PN"), &bNew));
  EXPECT_EQ(1, bNew);
  EXPECT_TRUE(FAILED(g_KDNLoadManager.GetNewInUpdate(CATUnicodeString("PN"), &bNew)));
  CATError::CATCleanLastError();
}

// Stored reasons that are no number fail the read that asks for them; the
// read that does not ask still answers. A part number without any mark
// needs no synchronisation, for no reason.
TEST_F(LoadRegistry, SyncReasonsThatAreNoNumberFailOnlyTheReadOfTheReasons) {
  KDNIPdmObjNode_var spNode(LmTestObjNode::Make("K", LmFileInfo(nullptr, "P")));
  KDNIPdmObjNode_var spBare(LmTestObjNode::Make("B", LmFileInfo(nullptr, "BARE")));
  unsigned char bNecessary = 7;
  unsigned int uiReasons = 7;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(spBare, &bNecessary, &uiReasons));
  EXPECT_EQ(0, bNecessary);
  EXPECT_EQ(0u, uiReasons);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(spNode, KDN_SYNC_REASON_DUPLICATE));
  ASSERT_EQ(S_OK, LM::SetPsnNodeRefAttr("P", "SyncReasons", "many"));
  EXPECT_EQ(kdn_test::kAssertionFailed, Outcome(g_KDNLoadManager.GetSyncIsNecessary(spNode, &bNecessary, &uiReasons))
                                            .substr(0, kdn_test::kAssertionFailed.size()));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(spNode, &bNecessary, NULL));
  EXPECT_EQ(1, bNecessary);
}

// The part-to-file relations to delete are a set: a key added twice is gone
// after one removal; removing a key that is not there is no failure.
TEST_F(LoadRegistry, PartToFileRelationsToDeleteAreASet) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartToFileRelToDelete(KDNFakeRepNode::Make("F-1")));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartToFileRelToDelete(KDNFakeRepNode::Make("F-1")));
  EXPECT_EQ(1, g_KDNLoadManager.HasPartToFileRelToDelete("F-1"));
  EXPECT_EQ(0, g_KDNLoadManager.HasPartToFileRelToDelete("F-2"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePartToFileRelToDeleteEntry("F-1", TRUE));
  EXPECT_EQ(0, g_KDNLoadManager.HasPartToFileRelToDelete("F-1"));
  EXPECT_EQ(S_OK, g_KDNLoadManager.RemovePartToFileRelToDeleteEntry("F-1", TRUE));
  // Not saved with the session, and gone with everything else.
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartToFileRelToDelete(KDNFakeRepNode::Make("F-3")));
  EXPECT_EQ(kEmptyHt, Saved());
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanAllHashtables());
  EXPECT_EQ(0, g_KDNLoadManager.HasPartToFileRelToDelete("F-3"));
}

TEST_F(LoadRegistry, TheCatiaAttributeSetOfAKeyIsTheRegistrysOwn) {
  // A key without set gets an empty one, which one name's read does not find.
  KDNHashTableNvSetValue* pSet = nullptr;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaAttributesNvSetPtr("K", &pSet));
  ASSERT_NE(nullptr, pSet);
  EXPECT_EQ(0, pSet->Size());
  CATUnicodeString usValue;
  EXPECT_EQ("HResultFailedERR_1001 pRefNvSetAttr->GetValue",
            Outcome(g_KDNLoadManager.GetCatiaAttr("K", "CatiaPartNumber", &usValue)));
  // What the holder sets in it is what the registry answers, and the same set
  // comes back.
  ASSERT_EQ(S_OK, pSet->SetValue("CatiaPartNumber", "P"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaAttr("K", "CatiaPartNumber", &usValue));
  EXPECT_EQ("P", std::string(usValue.ConvertToChar()));
  KDNHashTableNvSetValue* pAgain = nullptr;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaAttributesNvSetPtr("K", &pAgain));
  EXPECT_EQ(pSet, pAgain);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("K", "CatiaPartNumber", "Q"));
  ASSERT_EQ(S_OK, pAgain->GetValue("CatiaPartNumber", &usValue));
  EXPECT_EQ("Q", std::string(usValue.ConvertToChar()));
  // Emptied with the registry: a new set, empty again.
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaAttributesNvSetPtr("K", &pSet));
  EXPECT_EQ(0, pSet->Size());
}

// ---- registering loaded files ----

TEST_F(LoadRegistry, CatiaFileItemsAreRegisteredUnderTheirNamesAndPartNumbers) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  const auto Info = LmClassFileInfo;
  KDNIPdmNode_var spPartFile = LmTestObjNode::Make("F1", Info("CAD Part", "B.CATPart", "B/CAD Part", "PN-B"));
  KDNIPdmNode_var spDrawing = LmTestObjNode::Make("D1", Info("CAD Drawing", "B.CATDrawing", "B/CAD Drawing", nullptr));
  KDNIPdmNode_var spPart = LmTestObjNode::Make("P1");
  // The part number the load reads from the node (LoadPdmNodeInfos).
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spPartFile, NULL, "PN-B", NULL_var, NULL)));
  EXPECT_EQ("F1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  CATUnicodeString usValue;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaAttr("F1", KDNPdmSessionUtil::GetCatiaPartNumberAttr(), &usValue));
  EXPECT_EQ("PN-B", std::string(usValue.ConvertToChar()));
  // Without part number and product: the object name, to the file and to the
  // part given.
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spDrawing, NULL, "", spPart, NULL)));
  EXPECT_EQ("D1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Drawing"));
  EXPECT_EQ("P1", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Drawing"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, ""));
  // With a part number the part given is not used.
  KDNIPdmNode_var spOtherFile = LmTestObjNode::Make("F2", Info("CAD Part", "X.CATPart", "X/CAD Part", "PN-X"));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spOtherFile, NULL, "PN-X", spPart, NULL)));
  EXPECT_EQ("F2", LM::LinkOf(LM::PartNumberToFile, "PN-X"));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToPart, "X/CAD Part"));
  // An empty object name is registered as it stands; the registration goes on.
  KDNIPdmNode_var spNoObjName = LmTestObjNode::Make("F3", Info("CAD Part", "Y.CATPart", "", "PN-Y"));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spNoObjName, NULL, "PN-Y", NULL_var, NULL)));
  EXPECT_EQ("F3", LM::LinkOf(LM::PdmObjNameToFile, ""));
  EXPECT_EQ("F3", LM::LinkOf(LM::PartNumberToFile, "PN-Y"));
  // Finding them again: the part through the file name's object name, the
  // file by part number first, else by file name with its extension.
  KDNFakePdmNodeCont::AddNode("F1", spPartFile);
  KDNFakePdmNodeCont::AddNode("P1", spPart);
  LM::Link(LM::PdmObjNameToPart, "B/CAD Part", "P1");
  LM::Link(LM::FileNameToFile, "C.CATPart", "F1");
  KDNIPdmNode_var spFound;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPartFromFileName(NULL_var, "B.CATPart", &spFound)));
  EXPECT_TRUE(spFound == spPart);
  EXPECT_EQ("HResultFailedERR_1001 GetPdmPartForPdmObjName",
            Outcome(g_KDNLoadManager.GetPartFromFileName(NULL_var, "X.CATPart", &spFound)));
  EXPECT_TRUE(!spFound);
  EXPECT_EQ("ok",
            Outcome(g_KDNLoadManager.GetPdmFile(NULL_var, "PN-B", "zzz", "CATPart", &spFound, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(spFound == spPartFile);
  for (const char* pcFileName : {"C", "C.CATPart"}) {
    spFound = NULL_var;
    EXPECT_EQ("ok",
              Outcome(g_KDNLoadManager.GetPdmFile(NULL_var, "", pcFileName, "CATPart", &spFound, LINK_INFO_DEFAULT)))
        << pcFileName;
    EXPECT_TRUE(spFound == spPartFile);
  }
  EXPECT_TRUE(FAILED(g_KDNLoadManager.GetPdmFile(NULL_var, "NONE", "D", "CATPart", &spFound, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFound);
  CATError::CATCleanLastError();
  // For a product whose part number the file's differs from: the product's
  // link takes the file's part number, and an archive-root mark moves with
  // it under the same archive name.
  const CATIProduct_var spProduct = LmTestProduct::Make("PN-OLD");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-OLD"), 1, "OLD.RVQArchive"));
  CATIProduct_var spForProduct = spProduct;
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spPartFile, &spForProduct, "", NULL_var, NULL)));
  EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  CATUnicodeString usLinkPartNumber;
  ASSERT_EQ(S_OK, KDNILinkToKdn_var(spProduct)->GetCatiaPartNumberForLink(&usLinkPartNumber, FALSE, NULL));
  EXPECT_EQ("PN-B", std::string(usLinkPartNumber.ConvertToChar()));
  unsigned char bRoot = 0;
  CATUnicodeString usArchive;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-B"), &bRoot, &usArchive));
  EXPECT_EQ(1, bRoot);
  EXPECT_EQ("OLD.RVQArchive", std::string(usArchive.ConvertToChar()));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-OLD"), &bRoot, &usArchive));
  EXPECT_EQ(0, bRoot);
  // A root mark that lost its archive name (a damaged saved session) cannot
  // be moved: the registration fails there, the product keeps its link part
  // number and the mark stays where it was.
  CATIProduct_var spDamagedRoot = LmTestProduct::Make("PN-DAMAGED");
  ASSERT_EQ(S_OK, LM::SetPsnNodeRefAttr("PN-DAMAGED", "IsRvqArchiveRoot", "true", 1));
  EXPECT_EQ("HResultFailedERR_1001 pRefNvSetAttr->GetValue",
            Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spPartFile, &spDamagedRoot, "", NULL_var, NULL)));
  EXPECT_EQ("PN-DAMAGED", LmTestProduct::LinkPartNumberOf(spDamagedRoot));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-DAMAGED"), &bRoot, NULL));
  EXPECT_EQ(1, bRoot);
  CATError::CATCleanLastError();
  // A node that is no CATIA file.
  EXPECT_EQ("AssertionFailedERR_1003 bIsCatiaFileNode",
            Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spPart, NULL, "", NULL_var, NULL)));
  // A drawing's file leaving the session takes its object name's part link
  // with it; a part's file leaves its object name's part link alone.
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(spDrawing));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Drawing"));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Drawing"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(spPartFile));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("P1", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Part"));
  // A CATIA file leaving the session leaves no archive root behind.
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-B"), &bRoot, &usArchive));
  EXPECT_EQ(0, bRoot);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A file whose CATIA file name the load keeps in the session in another
// version gets no link at all: the products of this load stand for the
// version in session. The father of the product given changes, so its
// document is marked dirty; the version in session itself is registered.
TEST_F(LoadRegistry, AFileKeptInTheSessionInAnotherVersionGetsNoLink) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  std::map<std::string, std::string> Info = LmClassFileInfo("CAD Part", "B.CATPart", "B/CAD Part", "PN-B");
  Info["KdnVersion"] = "2";
  KDNIPdmNode_var spOtherVersion = LmTestObjNode::Make("F2", Info);
  Info["KdnVersion"] = "1";
  KDNIPdmNode_var spVersionInSession = LmTestObjNode::Make("F1", Info);
  KDNILoadCtx_var spLoadCtx = LmTestLoadCtx::Make({{"B.CATPart", "1"}});
  CATDocument* pFatherDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pFatherDocument));
  pFatherDocument->SetDirty(FALSE);
  CATIProduct_var spProduct = LmTestProduct::Make("PN-OLD", LmTestDocumentProduct::Make("ASM", pFatherDocument));

  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spOtherVersion, NULL, "PN-B", NULL_var, &spLoadCtx)));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  EXPECT_FALSE(pFatherDocument->IsDirty()) << "no product, nothing changes";

  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spOtherVersion, &spProduct, "", NULL_var, &spLoadCtx)));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  EXPECT_EQ("PN-OLD", LmTestProduct::LinkPartNumberOf(spProduct));
  EXPECT_TRUE(pFatherDocument->IsDirty());
  CATUnicodeString usValue;
  EXPECT_TRUE(FAILED(g_KDNLoadManager.GetCatiaAttr("F2", KDNPdmSessionUtil::GetCatiaPartNumberAttr(), &usValue)));
  CATError::CATCleanLastError();

  ASSERT_EQ("ok",
            Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spVersionInSession, &spProduct, "", NULL_var, &spLoadCtx)));
  EXPECT_EQ("F1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  EXPECT_EQ("PN-B", LmTestProduct::LinkPartNumberOf(spProduct));
  CATDocumentServices::Remove(*pFatherDocument);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// The files of a structure load: each by its PDM object name; a file with a
// CATIA part number also by that part number, a drawing never; a file the
// load keeps in the session in another version not at all.
TEST_F(LoadRegistry, TheFilesOfALoadAreRegisteredThroughItsContext) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  std::map<std::string, std::string> Clash = LmClassFileInfo("CAD Part", "C.CATPart", "C/CAD Part", "PN-C");
  Clash["KdnVersion"] = "3";
  CATListValCATBaseUnknown_var Files;
  std::map<std::string, std::string> Part = LmClassFileInfo("CAD Part", "B.CATPart", "B/CAD Part", "PN-B");
  std::map<std::string, std::string> Drawing = LmClassFileInfo("CAD Drawing", "B.CATDrawing", "B/CAD Drawing", "PN-D");
  Part["KdnVersion"] = Drawing["KdnVersion"] = "1";
  Files.Append(LmTestObjNode::Make("F1", Part));
  Files.Append(LmTestObjNode::Make("D1", Drawing));
  Files.Append(LmTestObjNode::Make("C3", Clash));
  KDNILoadCtx_var spLoadCtx = LmTestLoadCtx::Make({{"C.CATPart", "2"}});
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.LoadPdmNodeInfos(&spLoadCtx, Files)));
  EXPECT_EQ("F1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  EXPECT_EQ("D1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Drawing"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-D"));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "C/CAD Part"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-C"));
  // A node that is no CATIA file ends the registration: the files before it
  // keep their links, those after it get none.
  std::map<std::string, std::string> Before = LmClassFileInfo("CAD Part", "E.CATPart", "E/CAD Part", "PN-E");
  std::map<std::string, std::string> After = LmClassFileInfo("CAD Part", "G.CATPart", "G/CAD Part", "PN-G");
  std::map<std::string, std::string> NoFile = {{"CatiaPartNumber", "PN-9"}, {"CatiaFileName", "P9"}};
  Before["KdnVersion"] = After["KdnVersion"] = NoFile["KdnVersion"] = "1";
  CATListValCATBaseUnknown_var Mixed;
  Mixed.Append(LmTestObjNode::Make("F5", Before));
  Mixed.Append(LmTestObjNode::Make("P9", NoFile));
  Mixed.Append(LmTestObjNode::Make("F6", After));
  EXPECT_EQ("AssertionFailedERR_1003 bIsCatiaFileNode",
            Outcome(g_KDNLoadManager.LoadPdmNodeInfos(&spLoadCtx, Mixed)));
  EXPECT_EQ("F5", LM::LinkOf(LM::PartNumberToFile, "PN-E"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-9"));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "G/CAD Part"));
  // Without a load context nothing is registered.
  KDNILoadCtx_var spNoCtx;
  EXPECT_EQ("NoInterfaceERR_1002 *pspILoadCtx", Outcome(g_KDNLoadManager.LoadPdmNodeInfos(&spNoCtx, Files)));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A multishape product keeps the part number of its own link; an archive
// mark still moves to the part number of the file.
TEST_F(LoadRegistry, AMultishapeProductKeepsItsLinkPartNumber) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  KDNIPdmNode_var spFile = LmTestObjNode::Make("F1", LmClassFileInfo("CAD Part", "B.CATPart", "B/CAD Part", "PN-B"));
  CATIProduct_var spProduct = LmTestProduct::Make("PN-OLD");
  dynamic_cast<LmTestProduct*>(static_cast<CATBaseUnknown*>(spProduct))->m_bMultishape = true;
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-OLD"), 1, "OLD.RVQArchive"));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, &spProduct, "", NULL_var, NULL)));
  EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  EXPECT_EQ("PN-OLD", LmTestProduct::LinkPartNumberOf(spProduct));
  unsigned char bRoot = 0;
  CATUnicodeString usArchive;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-B"), &bRoot, &usArchive));
  EXPECT_EQ(1, bRoot);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// With BOM parts in a non-BOM structure the product's link takes the part
// number of the one part the file belongs to, else the file's own; the file
// stays linked under the part number it came with.
TEST_F(LoadRegistry, WithBomPartsTheProductTakesThePartNumberOfTheFilesPart) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                   {"CATPartType", "CAD Part"},
                                   {"CATPartCheckInOutFormat", "Native CATPart"},
                                   {"CATProductType", "CAD Assembly"},
                                   {"CATDrawingType", "CAD Drawing"},
                                   {"UseBomPartStructure", "true"},
                                   {"AllowBomInNonBomStructure", "true"},
                                   {"KdnPartToCadDocRelation", "Part CAD"},
                                   {"catiaPartNumberAttribute", "item_number"},
                                   {"cadPartNumberAttribute", "item_number"}}));
  ASSERT_EQ("item_number", KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue().ConvertToStdString());
  std::map<std::string, std::string> Info = LmClassFileInfo("CAD Part", "B.CATPart", "B/CAD Part", "PN-B");
  Info["attr:item_number"] = "FILE-7";
  KDNIPdmNode_var spFile = LmTestObjNode::Make("F1", Info);
  LmTestObjNode* pFile = dynamic_cast<LmTestObjNode*>(static_cast<CATBaseUnknown*>(spFile));
  const KDNIPdmNode_var spPart = LmTestObjNode::Make("P1", {{"attr:item_number", "BOM-7"}});
  const KDNIPdmNode_var spOtherPart = LmTestObjNode::Make("P2", {{"attr:item_number", "BOM-8"}});
  struct Row {
    std::vector<KDNIPdmNode_var> Parts;
    const char* pcLinkPartNumber;
  } Rows[] = {{{spPart}, "BOM-7"}, {{}, "FILE-7"}, {{spPart, spOtherPart}, "FILE-7"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcLinkPartNumber);
    pFile->m_LeftParts = r.Parts;
    CATIProduct_var spProduct = LmTestProduct::Make("PN-OLD");
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, &spProduct, "", NULL_var, NULL)));
    EXPECT_EQ(r.pcLinkPartNumber, LmTestProduct::LinkPartNumberOf(spProduct));
    EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
    EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, r.pcLinkPartNumber));
  }
  // The file's part carries the product's own part number: the product stays
  // the root of its archive.
  const KDNIPdmNode_var spSamePart = LmTestObjNode::Make("P3", {{"attr:item_number", "PN-OLD"}});
  pFile->m_LeftParts = {spSamePart};
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-OLD"), 1, "OLD.RVQArchive"));
  CATIProduct_var spArchiveRoot = LmTestProduct::Make("PN-OLD");
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, &spArchiveRoot, "", NULL_var, NULL)));
  EXPECT_EQ("PN-OLD", LmTestProduct::LinkPartNumberOf(spArchiveRoot));
  unsigned char bRoot = 0;
  CATUnicodeString usArchive;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-OLD"), &bRoot, &usArchive));
  EXPECT_EQ(1, bRoot);
  EXPECT_EQ("OLD.RVQArchive", std::string(usArchive.ConvertToChar()));
  pFile->m_LeftParts.clear();
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A design table is known by its PDM object name only, whatever part number
// or product comes with it.
TEST_F(LoadRegistry, ADesignTableIsRegisteredUnderItsObjectNameOnly) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                   {"CATPartType", "CAD Part"},
                                   {"CATProductType", "CAD Assembly"},
                                   {"CATDrawingType", "CAD Drawing"},
                                   {"CATDesignTableType", "CAD DesignTable"}}));
  KDNIPdmNode_var spTable =
      LmTestObjNode::Make("T1", LmClassFileInfo("CAD DesignTable", "Sizes.xls", "Sizes/CAD DesignTable", "PN-T"));
  CATIProduct_var spProduct = LmTestProduct::Make("PN-OLD");
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spTable, &spProduct, "PN-T", NULL_var, NULL)));
  EXPECT_EQ("T1", LM::LinkOf(LM::PdmObjNameToFile, "Sizes/CAD DesignTable"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-T"));
  EXPECT_EQ("PN-OLD", LmTestProduct::LinkPartNumberOf(spProduct));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// With independent native file names a file found by its file name stands
// for the product only while the part number recorded at load is the one
// asked for; the site may switch that check off, in any letter case.
TEST_F(LoadRegistry, FileFoundByNameMustKeepThePartNumberOfItsLoad) {
  struct Row {
    const char* pcIndependent;
    const char* pcCheckSetting;  // nullptr: the schema sets nothing
    const char* pcPartNumber;
    bool bFound;
  } Rows[] = {
      {"true", nullptr, "PN-B", true},   {"true", nullptr, "PN-X", false}, {"true", "true", "PN-X", false},
      {"true", "false", "PN-X", true},   {"true", "FALSE", "PN-X", true},  {"false", nullptr, "PN-X", true},
      {"true", nullptr, "", true},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(std::string(row.pcIndependent) + " " + (row.pcCheckSetting ? row.pcCheckSetting : "-") + " '" +
                 row.pcPartNumber + "'");
    kdn_current_schema_test::SchemaXml xml;
    if (row.pcCheckSetting)
      xml.Add(std::string("<settings><setting name=\"CheckForChangedCatiaPartNumberSinceLoad\" value=\"") +
              row.pcCheckSetting + "\"/></settings>");
    kdn_current_schema_test::CurrentSchema current(xml);
    ASSERT_NE(nullptr, current.Schema());
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                     {"CATPartType", "CAD Part"},
                                     {"CATPartCheckInOutFormat", "Native CATPart"},
                                     {"IndependentNativeFileName", row.pcIndependent}}));
    KDNIPdmNode_var spFile = LmTestObjNode::Make("F1", LmClassFileInfo("CAD Part", "B.CATPart", nullptr, "PN-B"));
    KDNFakePdmNodeCont::AddNode("F1", spFile);
    ASSERT_EQ(S_OK, LM::Link(LM::FileNameToFile, "B.CATPart", "F1"));
    KDNIPdmNode_var spFound;
    const HRESULT hr =
        g_KDNLoadManager.GetPdmFile(NULL_var, row.pcPartNumber, "B", "CATPart", &spFound, LINK_INFO_DEFAULT);
    CATError::CATCleanLastError();
    EXPECT_EQ(row.bFound, SUCCEEDED(hr));
    EXPECT_EQ(row.bFound, spFound == spFile);
    ASSERT_EQ(S_OK, g_KDNLoadManager.CleanAllHashtables());
    KDNFakePdmNodeCont::Clear();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  }
}

// A file registered again while another root is loaded: its links stand, so
// nothing changes but the root's record, which names the file's key once,
// whichever of its links (object name, part number, native file name) were
// registered.
TEST_F(LoadRegistry, CatiaFileRegisteredAgainIsRecordedOnceForTheRootBeingLoaded) {
  for (const char* pcIndependent : {"false", "true"}) {
    SCOPED_TRACE(pcIndependent);
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                     {"CATPartType", "CAD Part"},
                                     {"CATPartCheckInOutFormat", "Native CATPart"},
                                     {"CATProductType", "CAD Assembly"},
                                     {"CATProductCheckInOutFormat", "Native CATProduct"},
                                     {"CATDrawingType", "CAD Drawing"},
                                     {"CATDrawingCheckInOutFormat", "Native CATDrawing"},
                                     {"IndependentNativeFileName", pcIndependent}}));
    std::map<std::string, std::string> Entries = LmFileInfo("B.CATPart", "PN-B");
    Entries["class"] = "CAD Part";
    Entries["KdnPdmFileObjInfo"] = "B/CAD Part";
    KDNIPdmNode_var spFile = LmTestObjNode::Make("F1", Entries);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("FIRST"));
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, NULL, "PN-B", NULL_var, NULL)));
    EXPECT_EQ("F1", LM::ListOf("FIRST", true));
    const unsigned long ulBefore = KDNLoadManager::ChangeCount();
    const std::string IndexBefore = LM::IndexOf("F1");
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("AGAIN"));
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, NULL, "PN-B", NULL_var, NULL)));
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, NULL, "PN-B", NULL_var, NULL)));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
    EXPECT_EQ("F1", LM::ListOf("AGAIN", true));
    EXPECT_EQ("F1", LM::ListOf("FIRST", true));
    EXPECT_EQ(IndexBefore, LM::IndexOf("F1"));
    EXPECT_EQ(ulBefore, KDNLoadManager::ChangeCount());
    EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
    EXPECT_EQ(std::string(pcIndependent) == "true" ? "F1" : "", LM::LinkOf(LM::FileNameToFile, "B.CATPart"));
    ASSERT_EQ(S_OK, g_KDNLoadManager.CleanAllHashtables());
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  }
}

// The registry's pairs of values of one key (archive content and its
// archive, auxiliary file and its part type): set on a key new to the table
// and again on one it holds, each value reads back, and writing the values a
// key has changes nothing.
TEST_F(LoadRegistry, PairsOfValuesOfOneKeyReadBackAndStandAsWritten) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent("a.CATPart", 1, "pack.zip"));
  unsigned char bContent = 0;
  CATUnicodeString usArchive;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("a.CATPart", &bContent, &usArchive));
  EXPECT_EQ(1, bContent);
  EXPECT_EQ("pack.zip", std::string(usArchive.ConvertToChar()));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent("a.CATPart", 0, ""));
  usArchive = "untouched";
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("a.CATPart", &bContent, &usArchive));
  EXPECT_EQ(0, bContent);
  EXPECT_EQ("untouched", std::string(usArchive.ConvertToChar())) << "not in an archive: no archive is read";
  EXPECT_EQ("", LM::FileAttr("a.CATPart", "RvqArchiveFileName")) << "the archive's name is written empty";
  EXPECT_EQ("false", LM::FileAttr("a.CATPart", "IsRvqArchiveContent"));
  const std::string Before = Saved();
  const unsigned long ulBefore = KDNLoadManager::ChangeCount();
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent("a.CATPart", 0, ""));
  EXPECT_EQ(ulBefore, KDNLoadManager::ChangeCount());
  EXPECT_EQ(Before, Saved());
}

}  // namespace
