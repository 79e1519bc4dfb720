// The sync-to-BOM request written from the mapping of a tree, the state of a
// record for the align dialog, and the server's answers.

#include "KDNFakePdmNodeCont.h"
#include "PsnToBom.h"
#include "PsnToBomChild.h"
#include "SyncBomTestSupport.h"

namespace {

CATListValCATUnicodeString SyncBomStrings(std::initializer_list<const char*> iTexts) {
  CATListValCATUnicodeString Texts;
  for (const char* pText : iTexts) Texts.Append(pText);
  return Texts;
}

// The bar is put before each text but the first. An empty list and a list with one empty text both
// give "", so this form cannot tell them apart.
std::string SyncBomJoin(const CATListValCATUnicodeString& Texts) {
  std::string Joined;
  for (int i = 1; i <= Texts.Size(); i++) Joined += (i > 1 ? "|" : "") + Texts[i].ConvertToStdString();
  return Joined;
}

}  // namespace

using SyncBomRequest = SyncBomTest;

// The tree has six children, three of them instances of one bolt file. The records are written in
// tree order for A, F1 and F2, each once, and the whole text is compared character by character,
// including the double blank before handleChildMapping.
TEST_F(SyncBomRequest, TheTreeIsWrittenOncePerMappedFileInTheServersLayout) {
  SyncBomProduct* pRoot = nullptr;
  const KDNIPdmObjNode_var spRootFile = SyncBomFileNode::Make("A", "Assy.CATProduct");
  const CATIProduct_var spRoot = SyncBomProduct::Make("Assy", spRootFile, "", &pRoot);
  // Only A is registered in the node container, and only its record comes out with a CAD group
  // holding the node; the records of F1 and F2 go without that group.
  KDNFakePdmNodeCont::AddNode("A", CATBaseUnknown_var(spRootFile));
  const KDNIPdmObjNode_var spBoltFile = SyncBomFileNode::Make("F1", "Bolt & Co.CATPart");
  SyncBomProduct* pBolt1 = nullptr;
  SyncBomProduct* pBolt2 = nullptr;
  const CATIProduct_var spBolt1 = SyncBomProduct::Make("Bolt", spBoltFile, "Bolt.1", &pBolt1);
  const CATIProduct_var spBolt2 = SyncBomProduct::Make("Bolt", spBoltFile, "Bolt.2", &pBolt2);
  // The line break in the instance name is dropped when written, giving "Bolt3", and the ampersand
  // in the file name above becomes an entity.
  const CATIProduct_var spBolt3 = SyncBomProduct::Make("Bolt", spBoltFile, "Bolt\n3");
  // Only the first instance has a structure relation, so pdmStrucRel holds the single relation S1
  // for an entry of three instances.
  pBolt1->m_spStructureRel = SyncBomRelNode::Make("S1", "A", "F1");
  // Switched off before the children are mapped, as the entry takes the flags over at that moment.
  // The result is true:false:true, in the same order as the instance names.
  pBolt2->m_bActivated = false;
  const CATIProduct_var spNut = SyncBomProduct::Make("Nut", SyncBomFileNode::Make("F2", "Nut.CATPart"), "Nut.1");
  const CATIProduct_var spWasher = SyncBomProduct::Make("Washer", SyncBomFileNode::Make("F3", "W.CATPart"), "W.1");
  const CATIProduct_var spLoose = SyncBomProduct::Make("Loose", SyncBomFileNode::Make("F4", "L.CATPart"), "L.1");
  pRoot->m_Children = {spBolt1, spBolt2, spBolt3, spNut, spWasher, spLoose};

  PsnToBom* pRootRecord = nullptr;
  PsnToBom* pBoltRecord = nullptr;
  PsnToBom* pNutRecord = nullptr;
  PsnToBom* pWasherRecord = nullptr;
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spRoot, SyncBomStrings({"PA"}), 1, &pRootRecord));
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spBolt1, SyncBomStrings({"P1"}), 1, &pBoltRecord));
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spNut, SyncBomStrings({"P\"2"}), 1, &pNutRecord));
  // The washer has a part key, but its use-part flag is 0. It therefore gets no record in the
  // request, and its SetChildMapping call below adds no child to the root either: F3 appears
  // nowhere in the expected text.
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spWasher, SyncBomStrings({"P3"}), 0, &pWasherRecord));
  // This turns handleChildMapping to "false" for the nut; its record is still written, with empty
  // groups.
  pNutRecord->SetReadOnlyIgnore(1);
  g_KDNSyncToBom.SetMappingRoot(spRoot);

  // SetChildMapping is not told any relation. The R1 written as PartBOM comes from this BOM child,
  // matched through part P1, so it is added before the children are mapped.
  pRootRecord->AddPartBomChildNode(SyncBomPartNode::Make("P1"), SyncBomRelNode::Make("R1", "PA", "P1", "1"));
  pRootRecord->SetBomPartExpanded(1);
  // The three instances gather in one F1 entry with a CATIA quantity of 3. It goes to
  // updateMappedBomChildren with updateQuantity 1, not to the plain mapped group.
  for (const CATIProduct_var& spBolt : {spBolt1, spBolt2, spBolt3})
    ASSERT_EQ(S_OK, pRootRecord->SetChildMapping(spBolt, "F1", pBoltRecord));
  ASSERT_EQ(S_OK, pRootRecord->SetChildMapping(spWasher, "F3", pWasherRecord));
  ASSERT_EQ(S_OK, pRootRecord->AddUnMappedChild("L.CATPart", "L.1", spLoose, "", ""));
  ASSERT_EQ(S_OK, pRootRecord->AddPartBomChildInstancesToDelete(SyncBomRelNode::Make("R9", "PA", "P9")));
  // Name and value are both escaped: the quote becomes &quot;, the ampersand &amp;, and the line
  // break disappears, so "x&y", break, "z" is written as x&amp;yz.
  ASSERT_EQ(S_OK, pRootRecord->SetPartAttributes(SyncBomStrings({"a\"b"}), SyncBomStrings({"x&y\nz"})));
  PsnToBomChild* pBoltEntry = nullptr;
  // The entry was created by SetChildMapping, so it can only be fetched after that loop. Its
  // relation attributes end up in updatePartBomAttributes.
  ASSERT_EQ(S_OK, pRootRecord->GetPsnToBomChild("F1", &pBoltEntry));
  ASSERT_EQ(S_OK, pBoltEntry->SetRelationAttributes(SyncBomStrings({"Qty"}), SyncBomStrings({"3"})));

  // ToXml appends to the text it is given. The opening tag placed here stays in front, and the
  // caller has to supply the closing one.
  CATUnicodeString usXml = "<syncToBom>";
  ASSERT_EQ(S_OK, g_KDNSyncToBom.ToXml(spRoot, &usXml));
  // The groups are written even when they have no content, so a record without children still
  // carries all six of them.
  const std::string Empty =
      "<mappedBomChildren></mappedBomChildren><updateMappedBomChildren></updateMappedBomChildren>"
      "<unmappedBomChildren></unmappedBomChildren><bomInstancesToRemove></bomInstancesToRemove>"
      "<bomInstancesToIgnore></bomInstancesToIgnore><updatePartAttributes></updatePartAttributes>";
  EXPECT_EQ(
      "<syncToBom><syncToBomList>"
      "<psnToBom CAD = \"A\" Part = \"PA\"  handleChildMapping = \"true\"><PartNumber>Assy</PartNumber>"
      "<CAD><o id=\"A\"><a name=\"NodeType\">OBJECT</a></o></CAD>"
      "<mappedBomChildren></mappedBomChildren><updateMappedBomChildren>"
      "<BomChild CAD = \"F1\" Part = \"P1\" PartBOM = \"R1\" ><fileName>Bolt &amp; Co.CATPart</fileName>"
      "<instanceNames>Bolt.1:Bolt.2:Bolt3</instanceNames><activated>true:false:true</activated>"
      "<catiaQuantity>3</catiaQuantity><ignore>0</ignore><addPartBom>0</addPartBom>"
      "<updateQuantity>1</updateQuantity><createPartCad>0</createPartCad>"
      "<pdmStrucRel><r id=\"S1\"><a name=\"NodeType\">RELATION</a></r></pdmStrucRel>"
      "<updatePartBomAttributes><a name = \"Qty\">3</a></updatePartBomAttributes></BomChild>"
      "</updateMappedBomChildren><unmappedBomChildren>"
      "<BomChild CAD = \"F4\" Part = \"\" PartBOM = \"\" ><fileName>L.CATPart</fileName>"
      "<instanceNames>L.1</instanceNames><activated>true</activated><catiaQuantity>1</catiaQuantity>"
      "<ignore>0</ignore><addPartBom>0</addPartBom><updateQuantity>0</updateQuantity>"
      "<createPartCad>0</createPartCad><pdmStrucRel></pdmStrucRel>"
      "<updatePartBomAttributes></updatePartBomAttributes></BomChild></unmappedBomChildren>"
      "<bomInstancesToRemove><r id=\"R9\"><a name=\"NodeType\">RELATION</a></r></bomInstancesToRemove>"
      "<bomInstancesToIgnore></bomInstancesToIgnore>"
      "<updatePartAttributes><a name = \"a&quot;b\">x&amp;yz</a></updatePartAttributes></psnToBom>"
      "<psnToBom CAD = \"F1\" Part = \"P1\"  handleChildMapping = \"true\"><PartNumber>Bolt</PartNumber>" +
          Empty +
          "</psnToBom>"
          "<psnToBom CAD = \"F2\" Part = \"P&quot;2\"  handleChildMapping = \"false\"><PartNumber>Nut</PartNumber>" +
          Empty + "</psnToBom></syncToBomList>",
      Str(usXml));
  // Parsing the closed text shows that the escaped quotes and ampersands leave well-formed XML;
  // without the closing tag the root element would be open.
  EXPECT_NE(nullptr, kdn_test::ParseRoot(usXml + "</syncToBom>").operator->());

  // Another window's tree gets nothing of this mapping.
  const CATIProduct_var spOtherRoot = SyncBomProduct::Make("Other", SyncBomFileNode::Make("B", "B.CATProduct"));
  // The mapping root is still A, so a tree starting at B yields an empty list and S_OK, not an
  // error.
  CATUnicodeString usOther;
  EXPECT_EQ(S_OK, g_KDNSyncToBom.ToXml(spOtherRoot, &usOther));
  EXPECT_EQ("<syncToBomList></syncToBomList>", Str(usOther));
  // Nothing mapped to a part: the empty list too.
  g_KDNSyncToBom.SetMappingRoot(CATIProduct_var());
  pRootRecord->SetUsePart(0);
  // The bolt drops out by losing its part key, the other two by their use-part flag: either one is
  // enough to keep a record out of the request.
  pBoltRecord->SetPartPdmKey("");
  pNutRecord->SetUsePart(0);
  // Cleared because ToXml appends; otherwise the empty list of the call before would still stand
  // in front.
  usOther = "";
  EXPECT_EQ(S_OK, g_KDNSyncToBom.ToXml(spRoot, &usOther));
  EXPECT_EQ("<syncToBomList></syncToBomList>", Str(usOther));
  EXPECT_EQ("NoInterfaceERR_1002 spProductOnRoot", Outcome(g_KDNSyncToBom.ToXml(CATIProduct_var(), &usOther)));
}

// The mapped children go out as held, also one whose BOM relation the user
// took the mapping from (the align dialog's filtered view leaves it out),
// and the BOM relations to ignore are written in their own group; the
// relations whose mapping was removed are not sent.
TEST_F(SyncBomRequest, TheMappedListIsWrittenWholeAndTheIgnoredRelationsInTheirGroup) {
  const CATIProduct_var spRoot = SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "Assy.CATProduct"));
  const CATIProduct_var spNut = SyncBomProduct::Make("Nut", SyncBomFileNode::Make("F2", "Nut.CATPart"), "Nut.1");
  PsnToBom* pRootRecord = nullptr;
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spRoot, SyncBomStrings({"PA"}), 1, &pRootRecord));
  g_KDNSyncToBom.SetMappingRoot(spRoot);
  // Adding straight to the mapped list puts the child in mappedBomChildren with updateQuantity 0,
  // unlike the automatic entry in the test above.
  ASSERT_EQ(S_OK, pRootRecord->AddMappedChild("Nut.CATPart", "Nut.1", spNut, "P2", "R2"));
  const KDNIPdmRelNode_var spRemoved = SyncBomRelNode::Make("R2", "PA", "P2");
  // This node is separate from the entry, which only knows the key R2. The equal key is enough to
  // hide the entry from the filtered view.
  ASSERT_EQ(S_OK, pRootRecord->AddPartBomChildInstancesMappingRemoved(spRemoved));
  ASSERT_EQ(0, pRootRecord->GetListOfMappedChildren().Size()) << "the dialog's view leaves it out";
  ASSERT_EQ(S_OK, pRootRecord->AddPartBomChildInstancesToIgnore(SyncBomRelNode::Make("R7", "PA", "P7")));

  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, g_KDNSyncToBom.ToXml(spRoot, &usXml));
  // R2 shows up just once, as PartBOM of the nut: neither the remove nor the ignore group mentions
  // it. R7 is written as a relation although no child entry belongs to it. There is no CAD group,
  // since A is not registered in the node container here.
  EXPECT_EQ(
      "<syncToBomList><psnToBom CAD = \"A\" Part = \"PA\"  handleChildMapping = \"true\">"
      "<PartNumber>Assy</PartNumber><mappedBomChildren>"
      "<BomChild CAD = \"F2\" Part = \"P2\" PartBOM = \"R2\" ><fileName>Nut.CATPart</fileName>"
      "<instanceNames>Nut.1</instanceNames><activated>true</activated><catiaQuantity>1</catiaQuantity>"
      "<ignore>0</ignore><addPartBom>0</addPartBom><updateQuantity>0</updateQuantity>"
      "<createPartCad>0</createPartCad><pdmStrucRel></pdmStrucRel>"
      "<updatePartBomAttributes></updatePartBomAttributes></BomChild></mappedBomChildren>"
      "<updateMappedBomChildren></updateMappedBomChildren><unmappedBomChildren></unmappedBomChildren>"
      "<bomInstancesToRemove></bomInstancesToRemove>"
      "<bomInstancesToIgnore><r id=\"R7\"><a name=\"NodeType\">RELATION</a></r></bomInstancesToIgnore>"
      "<updatePartAttributes></updatePartAttributes></psnToBom></syncToBomList>",
      Str(usXml));
}

// A child's "CAD" is the key of the file its product is linked to when the
// request is written: a file saved to PDM after the entry was made is named,
// and a product no longer linked to a file sends an empty key, refreshed
// keys or not.
TEST_F(SyncBomRequest, AChildNamesTheFileItsProductIsLinkedToWhenWritten) {
  SyncBomProduct* pRoot = nullptr;
  const KDNIPdmObjNode_var spRootFile = SyncBomFileNode::Make("A", "Assy.CATProduct");
  const CATIProduct_var spRoot = SyncBomProduct::Make("Assy", spRootFile, "", &pRoot);
  SyncBomProduct* pNew = nullptr;
  // The product starts without a file node. An unmapped entry can be made for it all the same, and
  // its CAD key is empty.
  const CATIProduct_var spNew = SyncBomProduct::Make("New", KDNIPdmObjNode_var(), "New.1", &pNew);
  pRoot->m_Children = {spNew};
  PsnToBom* pRootRecord = nullptr;
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spRoot, SyncBomStrings({"PA"}), 1, &pRootRecord));
  ASSERT_EQ(S_OK, pRootRecord->AddUnMappedChild("New.CATPart", "New.1", spNew, "", ""));

  // Each call writes the request anew into an empty text and cuts out what stands between the
  // quotes of the first child's CAD. "no child" keeps a missing entry apart from an entry with an
  // empty key.
  auto ChildCad = [&]() {
    CATUnicodeString usXml;
    EXPECT_EQ(S_OK, g_KDNSyncToBom.ToXml(spRoot, &usXml));
    const std::string Xml = Str(usXml);
    const size_t iAt = Xml.find("<BomChild CAD = \"");
    if (iAt == std::string::npos) return std::string("no child");
    const size_t iStart = iAt + std::string("<BomChild CAD = \"").size();
    return Xml.substr(iStart, Xml.find('"', iStart) - iStart);
  };
  EXPECT_EQ("", ChildCad());
  // The file is linked after the entry was made and no refresh follows, yet the next request
  // already names F5.
  pNew->m_spFileNode = SyncBomFileNode::Make("F5", "New.CATPart");
  EXPECT_EQ("F5", ChildCad());
  pNew->m_spFileNode = KDNIPdmObjNode_var();
  ASSERT_EQ(S_OK, g_KDNSyncToBom.RefreshCadIds());
  EXPECT_EQ("", ChildCad());
}

TEST_F(SyncBomRequest, RecordsAreInTheStateTheirListsSay) {
  const CATIProduct_var spBolt = SyncBomProduct::Make("Bolt", SyncBomFileNode::Make("F1", "Bolt.CATPart"), "B.1");
  const CATIProduct_var spScrew = SyncBomProduct::Make("Screw", SyncBomFileNode::Make("F2", "Screw.CATPart"), "S.1");
  SyncBomPartNode* pPart = nullptr;
  // The records below all have the part key PA, so this one registered node supplies their edit
  // and check-out rights. The pointer is kept to change those rights later in the test.
  KDNFakePdmNodeCont::AddNode("PA", CATBaseUnknown_var(SyncBomPartNode::Make("PA", "Part", &pPart)));
  // Makes a record on part PA with the given number of BOM children: 2 gives P1 over RP1 and P2
  // over RP2. The record is not added to g_KDNSyncToBom, so the caller owns it and must delete it.
  auto Record = [&](int iBomChildren) {
    PsnToBom* pRecord = new PsnToBom(SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "A")), SyncBomStrings({"PA"}));
    for (int i = 1; i <= iBomChildren; i++) {
      const std::string Key = "P" + std::to_string(i);
      pRecord->AddPartBomChildNode(SyncBomPartNode::Make(Key.c_str()),
                                   SyncBomRelNode::Make(("R" + Key).c_str(), "PA", Key.c_str()));
    }
    return pRecord;
  };
  struct Case {
    const char* Name;
    int BomChildren;
    std::function<void(PsnToBom&)> Fill;
    PsnToBom::MappingState State;
  };
  // The state comes from comparing the entries with the BOM children. One mapped entry on P1
  // covers a BOM of one child, but with two children P2 is left open and the user has to act.
  const Case Cases[] = {
      {"nothing", 0, [](PsnToBom&) {}, PsnToBom::NoChild},
      {"all mapped", 1, [&](PsnToBom& R) { R.AddMappedChild("b", "B.1", spBolt, "P1", "RP1"); }, PsnToBom::AllChildrenMapped},
      {"a BOM child more", 2, [&](PsnToBom& R) { R.AddMappedChild("b", "B.1", spBolt, "P1", "RP1"); }, PsnToBom::UserActionRequired},
      {"automatic", 1, [&](PsnToBom& R) { R.AddAutomaticMappedChild("b", "B.1", spBolt, "P1", "RP1", 0, 1); }, PsnToBom::AutomaticAction},
      {"automatic ignored", 1,
       [&](PsnToBom& R) {
         R.AddAutomaticMappedChild("b", "B.1", spBolt, "P1", "RP1", 0, 1);
         R.GetListOfAutomaticMappedChildren()[1]->SetIgnore(1);
       },
       PsnToBom::IgnoredByUser},
      // A second file's entry on a part already counted is passed over, its
      // ignore flag too.
      {"automatic twice on one part, the second ignored", 1,
       [&](PsnToBom& R) {
         R.AddAutomaticMappedChild("b", "B.1", spBolt, "P1", "RP1", 0, 1);
         R.AddAutomaticMappedChild("s", "S.1", spScrew, "P1", "RP1", 0, 1);
         R.GetListOfAutomaticMappedChildren()[2]->SetIgnore(1);
       },
       PsnToBom::AutomaticAction},
      // An entry without relation is not counted; its ignore flag still is.
      {"automatic without relation, ignored", 0,
       [&](PsnToBom& R) {
         R.AddAutomaticMappedChild("b", "B.1", spBolt, "P1", "", 1, 0);
         R.GetListOfAutomaticMappedChildren()[1]->SetIgnore(1);
       },
       PsnToBom::IgnoredByUser},
      {"unmapped", 0, [&](PsnToBom& R) { R.AddUnMappedChild("b", "B.1", spBolt, "", ""); }, PsnToBom::UserActionRequired},
      {"unmapped ignored", 0,
       [&](PsnToBom& R) {
         R.AddUnMappedChild("b", "B.1", spBolt, "", "");
         R.GetListOfUnMappedChildren()[1]->SetIgnore(1);
       },
       PsnToBom::IgnoredByUser},
      {"unmapped ignored, CAD inserted", 1,
       [&](PsnToBom& R) {
         R.AddUnMappedChild("b", "B.1", spBolt, "", "");
         R.GetListOfUnMappedChildren()[1]->SetIgnore(1);
         // Here the relation handler is null and the part key alone marks the CAD as inserted. The
         // same ignored entry without it gives IgnoredByUser, so CadInserted takes precedence over
         // that state.
         R.AddPartForInsertCad("P1", KDNIPdmRelNode_var());
       },
       PsnToBom::CadInserted},
      {"delete", 1, [](PsnToBom& R) { R.AddPartBomChildInstancesToDelete(SyncBomRelNode::Make("RP1", "PA", "P1")); }, PsnToBom::AutomaticAction},
      {"ignore", 1, [](PsnToBom& R) { R.AddPartBomChildInstancesToIgnore(SyncBomRelNode::Make("RP1", "PA", "P1")); }, PsnToBom::IgnoredByUser},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Every row gets a fresh record, so entries and decisions of one case cannot reach the next.
    PsnToBom* pRecord = Record(C.BomChildren);
    C.Fill(*pRecord);
    EXPECT_EQ(C.State, pRecord->GetMappingState());
    delete pRecord;
  }
  // A part the user may not edit but may check out is not skipped: the
  // change waits for its check-out.
  pPart->m_bEditAllowed = false;
  for (const int iBomChildren : {1, 2}) {
    PsnToBom* pCheckOut = Record(iBomChildren);
    pCheckOut->AddAutomaticMappedChild("b", "B.1", spBolt, "P1", "RP1", 0, 1);
    // With one BOM child the automatic entry on P1 covers everything. With two, P2 has no entry,
    // and that outweighs the automatic action.
    EXPECT_EQ(iBomChildren == 1 ? PsnToBom::AutomaticAction : PsnToBom::UserActionRequired,
              pCheckOut->GetMappingState());
    delete pCheckOut;
  }
  // A part the user may neither edit nor check out is skipped.
  pPart->m_bCheckOutAllowed = false;
  // Edit permission is still off from the block above; only both rights missing together lead to
  // Skipped. The same record was AutomaticAction while check-out was allowed.
  PsnToBom* pSkippedAutomatic = Record(1);
  pSkippedAutomatic->AddAutomaticMappedChild("b", "B.1", spBolt, "P1", "RP1", 0, 1);
  EXPECT_EQ(PsnToBom::Skipped, pSkippedAutomatic->GetMappingState());
  delete pSkippedAutomatic;
  // Being skipped also outweighs the open BOM child P2, which gave UserActionRequired while the
  // part could be checked out.
  PsnToBom* pSkipped = Record(2);
  pSkipped->AddAutomaticMappedChild("b", "B.1", spBolt, "P1", "RP1", 0, 1);
  EXPECT_EQ(PsnToBom::Skipped, pSkipped->GetMappingState());
  PsnToBom* pAllMapped = Record(1);
  pAllMapped->AddMappedChild("b", "B.1", spBolt, "P1", "RP1");
  // An unmapped entry that is not ignored outweighs the inserted CAD. The part is still locked,
  // but unlike the two skipped records this one has no automatic entry, and it is not skipped.
  PsnToBom* pRequired = Record(1);
  pRequired->AddPartForInsertCad("P1", KDNIPdmRelNode_var());
  pRequired->AddUnMappedChild("b", "B.1", spBolt, "", "");
  EXPECT_EQ(PsnToBom::UserActionRequired, pRequired->GetMappingState());

  // The records are appended in an order in which none is at its final place, so a comparison that
  // changed nothing would fail. Records that need the user come first, then skipped ones, and
  // fully mapped ones last.
  CATListPtrPsnToBom Records;
  Records.Append(pAllMapped);
  Records.Append(pRequired);
  Records.Append(pSkipped);
  Records.QuickSort(PsnToBom::CompareByStateR);
  EXPECT_EQ(pRequired, Records[1]);
  EXPECT_EQ(pSkipped, Records[2]);
  EXPECT_EQ(pAllMapped, Records[3]);
  EXPECT_EQ(0, PsnToBom::CompareByStateR(nullptr, pSkipped));
  // The list holds plain pointers, so the records may only be deleted after the sort and the
  // checks on it.
  delete pSkipped;
  delete pAllMapped;
  delete pRequired;
}

// Whether the BOM children of a record's part may be synchronised: always
// without an attribute named in the schema; else when the attribute of the
// part (type "Part") or of the CATIA file (any other type) holds one of the
// children types. A node without the attribute tells the user its name.
TEST_F(SyncBomRequest, TheSchemasTypeAttributeDecidesWhetherChildrenAreSynchronised) {
  SyncBomPartNode *pPart = nullptr, *pFile = nullptr;
  KDNFakePdmNodeCont::AddNode("PA", CATBaseUnknown_var(SyncBomPartNode::Make("PA", "Part", &pPart)));
  // The file node made for the record's product further down is another object and has no such
  // attribute set. The values come from the nodes registered here, found by the keys PA and A.
  KDNFakePdmNodeCont::AddNode("A", CATBaseUnknown_var(SyncBomPartNode::Make("A", "CATProduct", &pFile)));
  // sy_type has a listed value on the part and an unlisted one on the file, so the same attribute
  // gives true for "Part" and false for "File", which shows which node was read. sy_file_type is
  // set on the file only, so asking the part for it gives the error.
  pPart->m_Strings["sy_type"] = "Kit";
  pFile->m_Strings["sy_type"] = "Other";
  pFile->m_Strings["sy_file_type"] = "Kit";
  // Add changes the schema text in place, so each row starts again from this copy; otherwise the
  // elements of earlier rows would pile up.
  const kdn_current_schema_test::SchemaXml Original = m_SchemaXml;
  const struct {
    const char* pcAttribute;  // nullptr: no element
    const char* pcType;
    const char* pcOutcome;
    bool bAllowed;
  } Rows[] = {
      {nullptr, "", "ok", true},
      {"", "Part", "ok", true},
      {"sy_type", "Part", "ok", true},
      {"sy_type", "File", "ok", false},
      {"sy_file_type", "", "ok", true},
      {"sy_file_type", "Part", "KDNMessageUtil.XmlElementMissing_1006 sy_file_type", false},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.pcAttribute ? Row.pcAttribute : "<none>") + " / " + Row.pcType);
    m_SchemaXml = Original;
    // No element at all and an element with an empty attribute name are separate rows, and both
    // allow the children. "Kit" is the second of the two listed types, so a match has to look past
    // the first.
    if (Row.pcAttribute)
      m_SchemaXml.Add(std::string("<interactiveSyncToBom processTypeAttributeName=\"") + Row.pcAttribute +
                      "\" processType=\"" + Row.pcType +
                      "\"><processChildren type=\"Assembly\"/><processChildren type=\"Kit\"/>"
                      "</interactiveSyncToBom>");
    // The changed text takes effect only once installed, so this comes before AllowSyncChildren.
    InstallSchema();
    PsnToBom Record(SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "A")), SyncBomStrings({"PA"}));
    // 7 is neither 0 nor 1, so an expected true holds only if the call really wrote 1.
    unsigned char bAllowed = 7;
    EXPECT_EQ(Row.pcOutcome, kdn_test::ErrorKeyAndFirst(Record.AllowSyncChildren(&bAllowed), "ok"));
    EXPECT_EQ(Row.bAllowed, bAllowed == 1);
  }
  // Without possible keys the record has no part key, and the call stops at its assertion on that.
  PsnToBom NoPart(SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "A")), SyncBomStrings({}));
  unsigned char bAllowed = 7;
  EXPECT_EQ(kdn_test::kAssertionFailed + "m_usPartPdmKey.GetLengthInChar() > 0",
            kdn_test::ErrorKeyAndFirst(NoPart.AllowSyncChildren(&bAllowed)));
  // Puts the starting schema back, so that the element of the last row does not stay installed.
  m_SchemaXml = Original;
  InstallSchema();
}

TEST_F(SyncBomRequest, AnswersAreSortedIntoErrorsWarningsAndInformation) {
  auto Answer = [](const std::string& iObjects) {
    return kdn_test::ParseDocument(("<response><function name=\"syncToBom\">" + iObjects + "</function></response>").c_str());
  };
  // The kind of a message is in the attribute Class and its text in OBID. The text goes into the
  // XML as given, so special characters must be escaped by the caller: "W &amp; 1" is read back as
  // "W & 1".
  auto Message = [](const char* iKind, const char* iText) {
    return std::string("<o><a name=\"Class\">") + iKind + "</a><a name=\"OBID\">" + iText + "</a></o>";
  };
  // The last two kinds land in no list and raise no error: "error" in lower case is not taken for
  // "Error", and "Fatal" is unknown.
  const std::string Messages = Message("Error", "E1") + Message("Warning", "W &amp; 1") + Message("Information", "I1") +
                               Message("error", "lower") + Message("Fatal", "F");
  CATListValCATUnicodeString Errors, Warnings, Infos;
  EXPECT_EQ(S_OK, KDNSyncToBom::GetSyncToBomResult(Answer(Messages), &Errors, &Warnings, &Infos));
  EXPECT_EQ("E1", SyncBomJoin(Errors));
  EXPECT_EQ("W & 1", SyncBomJoin(Warnings));
  EXPECT_EQ("I1", SyncBomJoin(Infos));
  // The lists are added to, not replaced, so E1 now stands twice. Warnings and information may be
  // left out with null pointers, but the error list is required, as the last check on this
  // function shows.
  EXPECT_EQ(S_OK, KDNSyncToBom::GetSyncToBomResult(Answer(Messages), &Errors, nullptr, nullptr));
  EXPECT_EQ("E1|E1", SyncBomJoin(Errors));
  EXPECT_EQ(S_OK, KDNSyncToBom::GetSyncToBomResult(Answer(""), &Errors, nullptr, nullptr));
  // An entry without its kind ends the reading; what came before stays.
  Errors.RemoveAll();
  EXPECT_EQ("HResultFailedERR_1001 KDNXmlUtil::GetSingleAttributeElement",
            Outcome(KDNSyncToBom::GetSyncToBomResult(Answer(Message("Error", "E1") + "<o><a name=\"OBID\">x</a></o>"),
                                                     &Errors, nullptr, nullptr)));
  EXPECT_EQ("E1", SyncBomJoin(Errors));
  EXPECT_EQ("AssertionFailedERR_1003 pErrorList != NULL",
            Outcome(KDNSyncToBom::GetSyncToBomResult(Answer(""), nullptr, nullptr, nullptr)));

  // The answer must hold exactly one object; none or two make the call fail. The value is compared
  // without regard to case, unlike the message kinds above, and an empty value counts as false.
  struct {
    std::string Objects;
    const char* Outcome;
    bool InStructure;
  } Cases[] = {{"<o><a name=\"Class\">true</a></o>", "ok", true},
               {"<o><a name=\"Class\">TRUE</a></o>", "ok", true},
               {"<o><a name=\"Class\">false</a></o>", "ok", false},
               {"<o><a name=\"Class\"></a></o>", "ok", false},
               {"<o><a name=\"Class\">true</a></o><o><a name=\"Class\">true</a></o>", "fail", false},
               {"", "fail", false}};
  for (const auto& Case : Cases) {
    // Preset to 1 so that the failing rows prove something too: they expect false, so the flag has
    // to be cleared even when the call fails, also with two objects that both say true.
    unsigned char bInStructure = 1;
    EXPECT_EQ(Case.Outcome, Outcome(KDNSyncToBom::GetWasCadInStructureResult(Answer(Case.Objects), &bInStructure)))
        << Case.Objects;
    EXPECT_EQ(Case.InStructure, !!bInStructure) << Case.Objects;
  }
}
