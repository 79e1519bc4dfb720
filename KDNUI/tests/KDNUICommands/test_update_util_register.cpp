// New products, drawings, processes and catalogs made PDM items: what the
// create request carries, what the session records of the answer, and that
// an item the server created stays recorded whatever fails after it, so
// that the next update does not create it again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIPrdProperties.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNDialogObjContainer.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNTestSupport.h"
#include "KDNUpdateUtil.h"
#include "KDNUpdateUtilStoreTestFixture.h"

namespace {

using kdn_test::Outcome;

// The schema classes of the documents registered here; CATIA links are
// written into PDM.
const char* const kExtraClasses =
    "<updateCatiaLinksInPdm value=\"true\"/>"
    "<object name=\"CATDrawing\" displayName=\"CATDrawing\" icon=\"I_Kdn\"/>"
    "<object name=\"CATProcess\" displayName=\"CATProcess\" icon=\"I_Kdn\"/>"
    "<object name=\"CAD Catalog\" displayName=\"CAD Catalog\" icon=\"I_Kdn\"/>"
    "<object name=\"CAD Table\" displayName=\"CAD Table\" icon=\"I_Kdn\"/>"
    "<object name=\"CAD Archive\" displayName=\"CAD Archive\" icon=\"I_Kdn\"/>";

// The file object the registry links to the CATIA-side key ("<none>").
std::string RegisteredFor(const char* iKind, const std::string& iKey) {
  KDNIPdmNode_var spFound;
  const std::string Kind = iKind;
  const HRESULT hr =
      Kind == "part number"
          ? g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, iKey.c_str(), &spFound, LINK_INFO_DEFAULT)
          : g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, iKey.c_str(), &spFound, FALSE, LINK_INFO_DEFAULT);
  CATError::CATCleanLastError();
  return SUCCEEDED(hr) && !!spFound ? spFound->GetPdmKey().ConvertToStdString() : "<none>";
}

// The request text of the last call of the action ("<none>").
std::string LastRequest(const kdn_peer_test::PdmPeer& Peer, const std::string& iAction) {
  std::string Text = "<none>";
  for (const KDNPdmPeerJournalEntry& Call : Peer.Journal())
    if (Call.action == iAction && !Call.requests.empty()) Text = Call.requests[0].text;
  return Text;
}

// A document of the stand-in saved in the exchange folder under the name.
class RegisterDocuments {
 public:
  CATDocument* Make(const char* iType, const std::string& iPath) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(iType, pDocument));
    if (!pDocument) return nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, iPath.c_str()));
    m_Documents.push_back(pDocument);
    return pDocument;
  }
  ~RegisterDocuments() {
    for (CATDocument* pDocument : m_Documents) CATDocumentServices::Remove(*pDocument);
  }

 private:
  std::vector<CATDocument*> m_Documents;
};

// The dialog's attributes: one single value per name.
struct DialogAttributes {
  CATListValCATUnicodeString Names;
  std::vector<std::unique_ptr<KDNAttributeValuesContainer>> Owned;
  CATListPtrKDNAttributeValuesContainer Values;
  DialogAttributes(std::initializer_list<std::pair<const char*, const char*>> iPairs) {
    for (const auto& Pair : iPairs) {
      Names.Append(Pair.first);
      Owned.push_back(std::make_unique<KDNAttributeValuesContainer>());
      Owned.back()->SetAttributeValue(Pair.second);
      Owned.back()->SetIsSingleAttributeValue(TRUE, FALSE);
      Values.Append(Owned.back().get());
    }
  }
};

// ---- against the store ----

class RegisterStoreTest : public KDNUpdateUtilStoreTest {
 protected:
  std::string Switches() const override { return kExtraClasses; }
  RegisterDocuments m_Docs;
};

TEST_F(RegisterStoreTest, ANewPartBecomesAnItemRecordedUnderItsPartNumber) {
  const CATIProduct_var spRoot = Document("Part", "Bracket.CATPart", NULL_var);
  ASSERT_TRUE(!!spRoot);
  const std::string PartNumber = spRoot->GetPartNumber().ConvertToStdString();
  const DialogAttributes Dialog{{"item_number", "BR <7> & co"}};

  // Refused input: nothing sent, neither output touched.
  struct Refusal {
    const char* name;
    CATIProduct_var spProduct;
    int iNames;
    const char* expected;
  };
  const DialogAttributes TwoNames{{"a", "1"}, {"b", "2"}};
  for (const Refusal& Row :
       {Refusal{"no product", CATIProduct_var(), 1, "NoInterfaceERR_1002 spIProductOnNewPsnNode"},
        Refusal{"names without values", spRoot, 2,
                "AssertionFailedERR_1003 (AttributeNamesFromDialog.Size()) == (AttributeValuesFromDialog.Size())"}}) {
    SCOPED_TRACE(Row.name);
    KDNIPdmObjNode_var spFile;
    unsigned char bFailed = 7;
    EXPECT_EQ(Row.expected, Outcome(KDNUpdateUtil::RegisterNewPsnNode(Row.spProduct, Row.iNames == 2 ? TwoNames.Names
                                                                                                       : Dialog.Names,
                                                                       Dialog.Values, &spFile, &bFailed, NULL_var,
                                                                       NULL_var)));
    EXPECT_EQ(7, bFailed);
    EXPECT_FALSE(!!spFile);
  }
  // A "Default" shape whose file cannot be read stops the registration
  // before anything is sent; no create call failed.
  {
    const CATIProduct_var spUnreadable = Document("Part", "Unreadable.CATPart", NULL_var);
    ASSERT_TRUE(!!spUnreadable);
    ASSERT_EQ(S_OK, spUnreadable->AddShapeRepresentation("/nonexistent-kdn-dir/Missing.CATPart", "Default",
                                                         MfDefault3DRep));
    KDNIPdmObjNode_var spFile;
    unsigned char bFailed = 7;
    EXPECT_EQ("HResultFailedERR_1001 spIProductOnNewPsnNode->GetShapeRep",
              Outcome(KDNUpdateUtil::RegisterNewPsnNode(spUnreadable, Dialog.Names, Dialog.Values, &spFile, &bFailed,
                                                        NULL_var, NULL_var)));
    EXPECT_EQ(FALSE, bFailed);
    EXPECT_FALSE(!!spFile);
  }
  EXPECT_TRUE(Calls().empty());

  KDNIPdmObjNode_var spFile;
  unsigned char bFailed = 7;
  ASSERT_EQ("ok", Outcome(KDNUpdateUtil::RegisterNewPsnNode(spRoot, Dialog.Names, Dialog.Values, &spFile, &bFailed,
                                                            NULL_var, NULL_var)));
  EXPECT_EQ(FALSE, bFailed);
  ASSERT_TRUE(!!spFile);
  const std::string Key = KDNIPdmNode_var(spFile)->GetPdmKey().ConvertToStdString();
  EXPECT_EQ(std::vector<std::string>{"CreateItem"}, Calls());
  // The store holds one CATPart item with the dialog's value as typed.
  EXPECT_EQ(std::vector<std::string>{Key + "|CATPart"}, Stored("SELECT key, class FROM items", 2));
  EXPECT_EQ(std::vector<std::string>{"BR <7> & co"},
            Stored("SELECT value FROM item_attrs WHERE key = '" + Key + "' AND name = 'item_number'"));
  EXPECT_EQ(Key, RegisteredFor("part number", PartNumber));
  EXPECT_EQ(Key, RegisteredFor("object name", "Bracket/CATPart"));
}

TEST_F(RegisterStoreTest, AFailedCreateCallSetsTheFlagAndIsReportedAsAnIncompleteUpdate) {
  const CATIProduct_var spRoot = Document("Part", "Refused.CATPart", NULL_var);
  ASSERT_TRUE(!!spRoot);
  m_pPeer->SetControl("[CreateItem]\nerror = the server refuses\n");
  KDNIPdmObjNode_var spFile;
  unsigned char bFailed = 7;
  const HRESULT hr = KDNUpdateUtil::RegisterNewPsnNode(spRoot, CATListValCATUnicodeString(),
                                                       CATListPtrKDNAttributeValuesContainer(), &spFile, &bFailed,
                                                       NULL_var, NULL_var);
  EXPECT_EQ("KDNMessageUtil.UpdatePdmCouldNotBeCompleted_1082", kdn_test::ErrorKey(hr));
  EXPECT_EQ(TRUE, bFailed);
  EXPECT_FALSE(!!spFile);
  EXPECT_EQ("<none>", RegisteredFor("part number", spRoot->GetPartNumber().ConvertToStdString()));
}

// A new drawing whose design tables cannot be brought in step (the session
// names no document-number attribute): the call fails, but the drawing's new
// PDM object is recorded, so the next update finds it instead of creating it
// again. The request carried the created-from identifier, the include-part
// flag and the template, which is gone afterwards.
TEST_F(RegisterStoreTest, ADrawingStaysRecordedWhenItsPostProcessingFails) {
  ASSERT_EQ(S_OK, KDNUpdateUtilStoreSession({{"UseDesignTables", "true"}, {"CatiaDesignTableRelType", "CAD Table File"}, {"CadDesignTableRelType", "CAD Table File"}}));
  CATDocument* pDrawing = m_Docs.Make("Drawing", ExMapFile("Plan.CATDrawing"));
  ASSERT_NE(nullptr, pDrawing);
  const CATListValCATBaseUnknown_var Template = KDNUpdateUtilSeed(m_spCont, KDNUpdateUtilFileObjectXml("TPL-1", "CATDrawing", "Template.CATDrawing"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetCreateFromTemplate(KDNIPdmNode_var(Template[1])));

  const DialogAttributes Dialog{{"name", "Plan"}};
  const HRESULT hr = KDNUpdateUtil::RegisterNewCatDrawing(Dialog.Names, Dialog.Values, pDrawing, "SRC-9", TRUE);
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 CatiaDesignTableFileDocNumberAttr", Outcome(hr)) << "no document-number attribute";
  const std::vector<std::string> Items = Stored("SELECT key FROM items WHERE class = 'CATDrawing'");
  ASSERT_EQ(1u, Items.size());
  EXPECT_EQ(Items[0], RegisteredFor("object name", "Plan/CATDrawing"));
  EXPECT_EQ(std::vector<std::string>{"CreateItem"}, Calls());
  const std::string Sent = LastRequest(*m_pPeer, "CreateItem");
  for (const char* pcPart : {"createdFromId=\"SRC-9\"", "includePart=\"true\"", "TPL-1", "Plan.CATDrawing"})
    EXPECT_NE(std::string::npos, Sent.find(pcPart)) << pcPart << " in " << Sent;
  EXPECT_EQ(std::string::npos, Sent.find("orig3DGeoIds")) << "the drawing links to nothing";
  CATUnicodeString usTemplate = "x";
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetCreateFromTemplate(&usTemplate));
  EXPECT_EQ("", usTemplate.ConvertToStdString());
}

// ---- answers the store does not give: the canned server ----

class RegisterAnswerTest : public KDNUpdateUtilPeerTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(KDNUpdateUtilPeerTest::SetUp());
    ASSERT_EQ(S_OK, KDNUpdateUtilStoreSession({}));
  }
  std::string Switches() const override { return kExtraClasses; }
  void Answer(const std::string& iBody) const {
    m_pPeer->SetResponse("CreateItem", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                       "name=\"createItem\">" + iBody + "</function></response>");
  }
  RegisterDocuments m_Docs;
};

// None or several objects: a failure naming the item. Of several, the CATIA
// file object is recorded (and handed out), so the next update finds it.
TEST_F(RegisterAnswerTest, AnAnswerWithoutExactlyOneObjectFailsNamingTheItem) {
  const std::string Part = kdn_response_xml::ObjectXml("PART-1", "Part", kdn_response_xml::KdnInfoXml({}));
  struct Row {
    const char* name;
    bool bDrawing;
    std::string body;
    const char* expectedKey;
    const char* registered;  // the file object recorded, "<none>"
  };
  const std::vector<Row> Rows = {
      {"product, no object", false, "", "KDNUpdateUtil.CreatedItemWithoutObject", "<none>"},
      {"product, part and file", false, Part + KDNUpdateUtilFileObjectXml("F-1", "CATPart", "Arm1.CATPart"),
       "KDNUpdateUtil.CreatedItemWithSeveralObjects", "F-1"},
      {"drawing, no object", true, "", "KDNMessageUtil.CouldNotCreatePdmObject_1085", "<none>"},
      {"drawing, part and file", true, Part + KDNUpdateUtilFileObjectXml("F-2", "CATDrawing", "Sheet3.CATDrawing"),
       "KDNUpdateUtil.CreatedItemWithSeveralObjects", "F-2"},
  };
  for (size_t iRow = 0; iRow < Rows.size(); iRow++) {
    const Row& r = Rows[iRow];
    SCOPED_TRACE(r.name);
    const std::string Base = (r.bDrawing ? "Sheet" : "Arm") + std::to_string(iRow);
    g_KDNLoadManager.CleanAllHashtables();
    Answer(r.body);
    if (r.bDrawing) {
      CATDocument* pDrawing = m_Docs.Make("Drawing", ExMapFile(Base + ".CATDrawing"));
      ASSERT_NE(nullptr, pDrawing);
      KDNDialogObjContainer Container;
      const HRESULT hr = KDNUpdateUtil::RegisterNewCatDrawing(Container, pDrawing, "", FALSE);
      EXPECT_EQ(r.expectedKey, kdn_test::ErrorKey(hr));
      // Several objects name the drawing; nothing created tells which kind
      // of item could not be made.
      if (!r.body.empty()) EXPECT_EQ(Base + ".CATDrawing", kdn_test::ErrorParameter(hr, 1));
      if (std::string(r.registered) != "<none>") EXPECT_EQ("2", kdn_test::ErrorParameter(hr, 2));
      EXPECT_EQ(r.registered, RegisteredFor("object name", Base + "/CATDrawing"));
    } else {
      const CATIProduct_var spRoot = Document("Part", Base + ".CATPart", NULL_var);
      ASSERT_TRUE(!!spRoot);
      const std::string PartNumber = spRoot->GetPartNumber().ConvertToStdString();
      KDNIPdmObjNode_var spFile;
      unsigned char bFailed = 7;
      const HRESULT hr = KDNUpdateUtil::RegisterNewPsnNode(spRoot, CATListValCATUnicodeString(),
                                                           CATListPtrKDNAttributeValuesContainer(), &spFile,
                                                           &bFailed, NULL_var, NULL_var);
      EXPECT_EQ(r.expectedKey, kdn_test::ErrorKey(hr));
      EXPECT_EQ(PartNumber, kdn_test::ErrorParameter(hr, 1));
      if (std::string(r.registered) != "<none>") EXPECT_EQ(r.registered, kdn_test::ErrorParameter(hr, 4));
      EXPECT_EQ(FALSE, bFailed) << "the server call itself succeeded";
      EXPECT_EQ(r.registered, RegisteredFor("part number", PartNumber));
      EXPECT_EQ(r.registered,
                !!spFile ? KDNIPdmNode_var(spFile)->GetPdmKey().ConvertToStdString() : std::string("<none>"));
    }
    CATError::CATCleanLastError();
  }
}

// The server gave the part another number: the reference takes it and the
// registry records the file object under it. The PDM properties of the new
// file object reach the reference too.
TEST_F(RegisterAnswerTest, APartNumberTheServerChangedIsTakenAndRecorded) {
  const CATIProduct_var spRoot = Document("Part", "Lever.CATPart", NULL_var);
  ASSERT_TRUE(!!spRoot);
  const std::string Old = spRoot->GetPartNumber().ConvertToStdString();
  Answer(kdn_response_xml::ObjectXml("F-LEVER", "CATPart",
                                     kdn_response_xml::KdnInfoXml({{"CatiaFileName", "Lever.CATPart"},
                                                                   {"KdnPdmFileObjInfo", "Lever/CATPart"},
                                                                   {"CatiaPartNumber", "LEVER-7"},
                                                                   {"OrigCatiaPartNumber", Old},
                                                                   {"CatiaRevision", "B.2"},
                                                                   {"KdnIsEditAllowed", "true"}})));
  KDNIPdmObjNode_var spFile;
  ASSERT_EQ("ok", Outcome(KDNUpdateUtil::RegisterNewPsnNode(spRoot, CATListValCATUnicodeString(),
                                                            CATListPtrKDNAttributeValuesContainer(), &spFile, nullptr,
                                                            NULL_var, NULL_var)));
  EXPECT_EQ("LEVER-7", spRoot->GetPartNumber().ConvertToStdString());
  EXPECT_EQ("F-LEVER", RegisteredFor("part number", "LEVER-7"));
  // The number the product had before is free again: another product of that
  // number is not taken for this object.
  EXPECT_EQ("<none>", RegisteredFor("part number", Old));
  CATUnicodeString usRevision;
  ASSERT_EQ(S_OK, CATIPrdProperties_var(spRoot)->GetRevision(usRevision));
  EXPECT_EQ("B.2", usRevision.ConvertToStdString());
}

// A drawing sends the keys of the files it shows, and only the request
// attributes it was given.
TEST_F(RegisterAnswerTest, ADrawingSendsTheKeysOfTheFilesItShows) {
  ASSERT_EQ(S_OK, KDNUpdateUtilStoreSession({{"CadDrawingLinkSubClass", "Shows"}}));
  const CATListValCATBaseUnknown_var Bolt = Files({"BOLT"});
  ASSERT_EQ(1, Bolt.Size());
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(Bolt[1]), NULL, "", NULL_var, NULL)));
  CATDocument* pDrawing = m_Docs.Make("Drawing", ExMapFile("Shows.CATDrawing"));
  ASSERT_NE(nullptr, pDrawing);
  pDrawing->AddLink("Downstream", "BOLT.CATPart");
  Answer(KDNUpdateUtilFileObjectXml("F-SHOWS", "CATDrawing", "Shows.CATDrawing"));
  KDNDialogObjContainer Container;
  ASSERT_EQ("ok", Outcome(KDNUpdateUtil::RegisterNewCatDrawing(Container, pDrawing, "", FALSE)));
  const std::string Sent = LastRequest(*m_pPeer, "CreateItem");
  EXPECT_NE(std::string::npos, Sent.find("orig3DGeoIds=\"BOLT\"")) << Sent;
  EXPECT_EQ(std::string::npos, Sent.find("includePart")) << Sent;
  EXPECT_EQ(std::string::npos, Sent.find("createdFromId")) << Sent;
  EXPECT_EQ("F-SHOWS", RegisteredFor("object name", "Shows/CATDrawing"));
}

// The class sent: the one of the product's document type, or for the root
// of a structure archive its own PDM node type.
TEST_F(RegisterAnswerTest, TheClassSentIsTheDocumentsOrTheArchiveRootsType) {
  ASSERT_EQ(S_OK, KDNUpdateUtilStoreSession({{"RVQArchiveType", "CAD Archive"}}));
  for (const bool bArchive : {false, true}) {
    SCOPED_TRACE(bArchive ? "archive root" : "part");
    const std::string Name = bArchive ? "Packed" : "Plain";
    const CATIProduct_var spRoot = Document("Part", Name + ".CATPart", NULL_var);
    ASSERT_TRUE(!!spRoot);
    const char* pcClass = bArchive ? "CAD Archive" : "CATPart";
    if (bArchive) ASSERT_EQ("ok", Outcome(g_KDNLoadManager.SetPdmNodeType(spRoot, pcClass, FALSE)));
    Answer(KDNUpdateUtilFileObjectXml("F-" + Name, pcClass, Name + ".CATPart"));
    ASSERT_EQ("ok", Outcome(KDNUpdateUtil::RegisterNewPsnNode(spRoot, CATListValCATUnicodeString(),
                                                              CATListPtrKDNAttributeValuesContainer(), nullptr,
                                                              nullptr, NULL_var, NULL_var)));
    const std::string Sent = LastRequest(*m_pPeer, "CreateItem");
    EXPECT_NE(std::string::npos, Sent.find(std::string("<a name=\"itemtype\">") + pcClass + "</a>")) << Sent;
    EXPECT_EQ("F-" + Name, RegisteredFor("part number", spRoot->GetPartNumber().ConvertToStdString()));
  }
}

// Each kind is recorded under its new object; only a catalog's registration
// marks it new in the update. The flag does nothing for a process or a
// catalog.
TEST_F(RegisterAnswerTest, EachDocumentKindIsRecordedAndOnlyACatalogIsNewInTheUpdate) {
  struct Row {
    const char* type;
    const char* file;
    const char* cls;
    bool bNewInUpdate;
  };
  for (const Row& r : {Row{"Drawing", "D.CATDrawing", "CATDrawing", false},
                       Row{"Process", "P.CATProcess", "CATProcess", false},
                       Row{"Catalog", "C.catalog", "CAD Catalog", true}}) {
    SCOPED_TRACE(r.type);
    const std::string Key = std::string("K-") + r.type;
    // A catalog's part is marked by the part number its new object names.
    Answer(std::string(r.cls) == "CAD Catalog"
               ? kdn_response_xml::ObjectXml(
                     Key, r.cls,
                     kdn_response_xml::KdnInfoXml({{"CatiaFileName", r.file},
                                                   {"KdnPdmFileObjInfo", std::string("C/") + r.cls},
                                                   {"CatiaPartNumber", "CAT-1"}}))
               : KDNUpdateUtilFileObjectXml(Key, r.cls, r.file));
    CATDocument* pDocument = m_Docs.Make(r.type, ExMapFile(r.file));
    ASSERT_NE(nullptr, pDocument);
    const std::string Type = r.type;
    const CATListValCATUnicodeString NoNames;
    const CATListPtrKDNAttributeValuesContainer NoValues;
    const HRESULT hr =
        Type == "Drawing"   ? KDNUpdateUtil::RegisterNewCatDrawing(NoNames, NoValues, pDocument, "", FALSE)
        : Type == "Process" ? KDNUpdateUtil::RegisterNewCATProcess(NoNames, NoValues, pDocument, "", TRUE)
                            : KDNUpdateUtil::RegisterNewCatalog(NoNames, NoValues, pDocument, "", TRUE);
    ASSERT_EQ("ok", Outcome(hr));
    const std::string File = r.file;
    EXPECT_EQ(Key, RegisteredFor("object name", File.substr(0, File.rfind('.')) + "/" + r.cls));
    unsigned char bNew = 7;
    const KDNIPdmNode_var spNode = [&] {
      KDNIPdmNode_var spFound;
      g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, (File.substr(0, File.rfind('.')) + "/" + r.cls).c_str(),
                                               &spFound, FALSE, LINK_INFO_DEFAULT);
      return spFound;
    }();
    ASSERT_TRUE(!!spNode);
    const HRESULT hrNew = g_KDNLoadManager.GetNewInUpdate(spNode, &bNew);
    CATError::CATCleanLastError();
    EXPECT_EQ(r.bNewInUpdate, SUCCEEDED(hrNew) && bNew == TRUE);
    EXPECT_EQ(std::string::npos, LastRequest(*m_pPeer, "CreateItem").find("includePart"));
    // The post-processing alone records the node and marks nothing new: the
    // mark is the registration's.
    if (r.bNewInUpdate) ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate(spNode, FALSE));
    const HRESULT hrPost = Type == "Drawing"   ? KDNUpdateUtil::ProcessNewlyCreatedCatDrawing(spNode, pDocument)
                           : Type == "Process" ? KDNUpdateUtil::ProcessNewlyCreatedCATProcess(spNode, pDocument)
                                               : KDNUpdateUtil::ProcessNewlyCreatedCatalog(spNode, pDocument);
    ASSERT_EQ("ok", Outcome(hrPost));
    EXPECT_EQ(Key, RegisteredFor("object name", File.substr(0, File.rfind('.')) + "/" + r.cls));
    bNew = 7;
    const HRESULT hrNewAfterPost = g_KDNLoadManager.GetNewInUpdate(spNode, &bNew);
    CATError::CATCleanLastError();
    EXPECT_FALSE(SUCCEEDED(hrNewAfterPost) && bNew == TRUE);
  }
  // Null documents are refused before anything is sent.
  const CATListValCATUnicodeString NoNames;
  const CATListPtrKDNAttributeValuesContainer NoValues;
  EXPECT_EQ("AssertionFailedERR_1003 pDrwDoc != NULL",
            Outcome(KDNUpdateUtil::RegisterNewCatDrawing("<d/>", nullptr, "", FALSE)));
  EXPECT_EQ("AssertionFailedERR_1003 pCATProcessDoc != NULL",
            Outcome(KDNUpdateUtil::RegisterNewCATProcess(NoNames, NoValues, nullptr, "", FALSE)));
  KDNDialogObjContainer Container;
  EXPECT_EQ("AssertionFailedERR_1003 pCatalogDoc != NULL",
            Outcome(KDNUpdateUtil::RegisterNewCatalog(Container, nullptr, "", FALSE)));
}

}  // namespace
