// The catalog identifiers of an update node: a catalog document of the
// session gives the identifiers of the objects its descriptions link to,
// when the session names a method to process catalog contents; the node
// reads them once and keeps its answer, also "none".

#include <gtest/gtest.h>

#include <string>

#include "CATCatalogModel.h"
#include "CATICatalogChapter.h"
#include "CATICatalogDescription.h"
#include "KDNUpdateTaskTestFixture.h"

namespace {

using kdn_test::Outcome;

class UpdCollectCatalog : public UpdTaskPeerTest {
 protected:
  void CatalogSession(bool bWithMethod) {
    KDNSessionAttrs Attrs = {{"NativeFileAttribute", "native_file"},
                             {"CatalogPartIdentifier", "PartId"},
                             {"CatalogCadIdentifier", "CadId"},
                             {"UseFloatingCatalogContent", "false"},
                             {"CatalogType", "Catalog"}};
    if (bWithMethod) Attrs.push_back({"CustomMethod_ProcessCatalogContent", "ProcessCatalog"});
    Session(Attrs);
  }
  // A catalog of the exchange folder with descriptions linking to the CAD
  // identifiers given; its chapter.
  CATICatalogChapter_var Catalog(const std::vector<std::string>& iCadIds) {
    CATDocument* pCatalog = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("Catalog", pCatalog));
    if (!pCatalog) return CATICatalogChapter_var();
    CATICatalogChapter_var spChapter = CATCatalogModel::AddChapter(*pCatalog, "Screws");
    spChapter->AddKeyword("CadId", "String", NULL);
    spChapter->AddKeyword("PartId", "String", NULL);
    for (const std::string& Id : iCadIds) Describe(spChapter, Id);
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pCatalog, ExMapFile("Screws.catalog").c_str()));
    return spChapter;
  }
  void Describe(const CATICatalogChapter_var& spChapter, const std::string& iCadId) {
    CATICatalogDescription_var spDescription = CATCatalogModel::AddDescription(
        spChapter, iCadId.c_str(), "CATPart", (m_pPeer->PeerFolder() + "/" + iCadId + ".CATPart").c_str());
    spDescription->SetValueFromString("CadId", iCadId.c_str());
  }
  // The node's answer: whether there are identifiers, the part and the CAD
  // identifiers.
  static std::string Identifiers(const KDNPsnNodeForUpdate& Node) {
    CATBoolean bExist = TRUE;
    CATListValCATUnicodeString Parts, Cads;
    const std::string Result = Outcome(Node.GetCatalogIdentifiers(&bExist, &Parts, &Cads));
    if (Result != "ok") return Result;
    return std::string(bExist ? "yes" : "no") + " [" + kdn_test::Join(Parts) + "] [" + kdn_test::Join(Cads) + "]";
  }
};

// The identifiers of the catalog, then the same answer although the catalog
// got another description.
TEST_F(UpdCollectCatalog, ACatalogGivesItsIdentifiersOnce) {
  CatalogSession(true);
  const CATICatalogChapter_var spChapter = Catalog({"cad-1", "cad-2"});
  ASSERT_TRUE(!!spChapter);
  KDNPsnNodeForUpdate Node(KDNIPdmUpdCtx_var(), 1);
  ASSERT_EQ("ok", Outcome(Node.SetDocumentFilePath(ExMapFile("Screws.catalog").c_str())));
  EXPECT_EQ("yes [] [cad-1|cad-2]", Identifiers(Node));
  Describe(spChapter, "cad-3");
  EXPECT_EQ("yes [] [cad-1|cad-2]", Identifiers(Node));
  KDNPsnNodeForUpdate Fresh(KDNIPdmUpdCtx_var(), 2);
  ASSERT_EQ("ok", Outcome(Fresh.SetDocumentFilePath(ExMapFile("Screws.catalog").c_str())));
  EXPECT_EQ("yes [] [cad-1|cad-2|cad-3]", Identifiers(Fresh));
}

// Without the session's method a catalog has no identifiers, and the node
// does not look again when the method is named later; a document that is no
// catalog has none either.
TEST_F(UpdCollectCatalog, WithoutTheMethodOrACatalogThereAreNone) {
  CatalogSession(false);
  ASSERT_TRUE(!!Catalog({"cad-1"}));
  KDNPsnNodeForUpdate Node(KDNIPdmUpdCtx_var(), 1);
  ASSERT_EQ("ok", Outcome(Node.SetDocumentFilePath(ExMapFile("Screws.catalog").c_str())));
  EXPECT_EQ("no [] []", Identifiers(Node));
  CatalogSession(true);
  EXPECT_EQ("no [] []", Identifiers(Node));

  ASSERT_TRUE(!!Catia("A.CATPart\n"));
  KDNPsnNodeForUpdate Part(KDNIPdmUpdCtx_var(), 2);
  ASSERT_EQ("ok", Outcome(Part.SetDocumentFilePath(ExMapFile("A.CATPart").c_str())));
  EXPECT_EQ("no [] []", Identifiers(Part));
}

}  // namespace
