// File names and types of documents, editors, products, windows and PDM
// nodes; the file behind a product (reference documents, embedded
// components, shapes, broken links); CGR cache paths; PDM file classes; and
// extensions added to paths before a save.

#include <gtest/gtest.h>

#include <string>

#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATIProductInSession.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNFakeNodes.h"
#include "KDNFileNameTestNode.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNLinkedProductFake.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"

namespace {

using kdn_test::Narrow;
using kdn_test::Outcome;

// A tree node that shows the given PDM node (none: GetPdmNode fails).
class FuNamesRepNode : public KDNFakeRepNode {
 public:
  static KDNIRepNode_var Make(const KDNIPdmObjNode_var& spPdmNode) {
    FuNamesRepNode* pNode = new FuNamesRepNode();
    pNode->m_spPdmNode = spPdmNode;
    return kdn_test::Hold<KDNIRepNode_var>(pNode);
  }
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*) override {
    if (!m_spPdmNode) return E_FAIL;
    *pspIPdmNode = m_spPdmNode;
    return S_OK;
  }
  KDNIPdmObjNode_var m_spPdmNode;
};

// A product whose reference is not found and that has a "Default" shape,
// but no automation product to read the shape's path from (a product of
// another program): the product structure's own products always give it.
class FuNamesShapeWithoutPath : public KDNProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var Make() { return Hold(new FuNamesShapeWithoutPath(), "Shape"); }
  HRESULT IsReference() const override { return E_FAIL; }
  CATIProduct_var GetReferenceProduct() override { return CATIProduct_var(); }
  HRESULT IsAssociatedToShape(const CATUnicodeString&, CATPrdRepType, CATBoolean) override { return S_OK; }
};
CATImplementClass(FuNamesShapeWithoutPath, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, FuNamesShapeWithoutPath);

class FileUtilNames : public KDNDocUtilTest {
 protected:
  void TearDown() override {
    usGENERICSHAPE_3 = "";
    KDNDocUtilTest::TearDown();
  }
  // An assembly "Assy.CATProduct" in the exchange folder with an instance of
  // "Part1.CATPart" and a component defined inside it ("Comp").
  void MakeAssembly() {
    m_pPart = SavedDoc("Part", ExMapPath("Part1.CATPart"), "Part1");
    m_pAssy = SavedDoc("Product", ExMapPath("Assy.CATProduct"), "Assy");
    ASSERT_TRUE(m_pPart && m_pAssy);
    m_spRoot = RootOf(m_pAssy);
    m_spPartInstance = m_spRoot->AddProduct(RootOf(m_pPart));
    m_spComponent = m_spRoot->AddProduct(CATUnicodeString("Comp"));
    ASSERT_TRUE(!!m_spPartInstance && !!m_spComponent);
  }
  // The file name and type GetReferenceFileName gives, as "name|type" (the
  // type "-" when untouched), or the outcome of a failure.
  static std::string Reference(const CATIProduct_var& spProduct) {
    CATUnicodeString usName = "stale", usType = "-";
    const HRESULT hr = KDNFileUtil::GetReferenceFileName(spProduct, &usName, &usType);
    if (FAILED(hr)) return Outcome(hr);
    return Narrow(usName) + "|" + Narrow(usType);
  }

  CATDocument* m_pPart = nullptr;
  CATDocument* m_pAssy = nullptr;
  CATIProduct_var m_spRoot, m_spPartInstance, m_spComponent;
};

TEST_F(FileUtilNames, DocumentsEditorsProductsAndWindowsGiveTheirStorageFileName) {
  MakeAssembly();
  CATUnicodeString usName, usType;
  EXPECT_EQ(S_OK, KDNFileUtil::GetFileName(m_pPart, &usName, &usType));
  EXPECT_EQ("Part1.CATPart|CATPart", Narrow(usName) + "|" + Narrow(usType));
  const CATIEditor_var spIEditor(m_pAssy);
  EXPECT_EQ(S_OK, KDNFileUtil::GetFileName(spIEditor, &usName, &usType));
  EXPECT_EQ("Assy.CATProduct|CATProduct", Narrow(usName) + "|" + Narrow(usType));
  // An instance is held by its father's document, not by its reference's.
  EXPECT_EQ(S_OK, KDNFileUtil::GetFileName(m_spPartInstance, &usName));
  EXPECT_EQ("Assy.CATProduct", Narrow(usName));

  // Without a type output the identifier is never asked for.
  m_pPart->SetHasDocId(FALSE);
  EXPECT_EQ(S_OK, KDNFileUtil::GetFileName(m_pPart, &usName));
  usName = usType = "";
  EXPECT_EQ("HResultFailedERR_1001 pDocument->GetDocId", Outcome(KDNFileUtil::GetFileName(m_pPart, &usName, &usType)));
  EXPECT_EQ("Part1.CATPart", Narrow(usName)) << "the name was written before the type failed";
  m_pPart->SetHasDocId(TRUE);

  EXPECT_TRUE(FAILED(KDNFileUtil::GetFileName(CATIProduct_var(), &usName)));
  EXPECT_EQ("AssertionFailedERR_1003 pDocument != NULL",
            Outcome(KDNFileUtil::GetFileName(static_cast<CATDocument*>(nullptr), &usName)));

  // One name per product, in order, duplicates kept; a non-product ends the
  // list with the names found so far.
  CATListValCATUnicodeString Names;
  Names.Append("stale");
  const CATListValCATBaseUnknown_var Products =
      kdn_test::ObjectList({m_spPartInstance, m_spComponent, m_spPartInstance});
  EXPECT_EQ(S_OK, KDNFileUtil::GetFileNamesFromPsnNodes(Products, &Names));
  EXPECT_EQ("Assy.CATProduct|Assy.CATProduct|Assy.CATProduct", kdn_test::Join(Names));
  const CATListValCATBaseUnknown_var Mixed =
      kdn_test::ObjectList({RootOf(m_pPart), KDNFileNameTestNode::Make("x.CATPart"), m_spPartInstance});
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnPsnNode", Outcome(KDNFileUtil::GetFileNamesFromPsnNodes(Mixed, &Names)));
  EXPECT_EQ("Part1.CATPart", kdn_test::Join(Names));
  EXPECT_EQ(S_OK, KDNFileUtil::GetFileNamesFromPsnNodes(CATListValCATBaseUnknown_var(), &Names));
  EXPECT_EQ(0, Names.Size());

  // Windows and editors.
  Interactive();
  CATFrmWindow* pWindow = ShowInWindow(m_pPart);
  ASSERT_NE(nullptr, pWindow);
  EXPECT_EQ(S_OK, KDNFileUtil::GetFileType(pWindow, &usType));
  EXPECT_EQ("CATPart", Narrow(usType));
  EXPECT_EQ(S_OK, KDNFileUtil::GetRootDocFileName(pWindow, &usName, &usType));
  EXPECT_EQ("Part1.CATPart|CATPart", Narrow(usName) + "|" + Narrow(usType));
  CATFrmEditor EmptyEditor(nullptr);
  CATFrmWindow EmptyWindow("empty", &EmptyEditor);
  EXPECT_EQ("fail", Outcome(KDNFileUtil::GetFileType(&EmptyWindow, &usType)));
  EXPECT_EQ("fail", Outcome(KDNFileUtil::GetRootDocFileName(&EmptyWindow, &usName)));
  CATFrmWindow NoEditor("none");
  EXPECT_EQ("AssertionFailedERR_1003 pFrmEditor != NULL", Outcome(KDNFileUtil::GetRootDocFileName(&NoEditor, &usName)));
}

TEST_F(FileUtilNames, PdmNodesGiveTheRecordedCatiaFileName) {
  CATUnicodeString usName;
  const KDNIPdmObjNode_var spFile = KDNFileNameTestNode::Make("Bolt.CATPart");
  EXPECT_EQ(S_OK, KDNFileUtil::GetFileName(spFile, &usName));
  EXPECT_EQ("Bolt.CATPart", Narrow(usName));
  usName = "";
  EXPECT_EQ(S_OK, KDNFileUtil::GetFileName(KDNINodeAttributes_var(spFile), &usName));
  EXPECT_EQ("Bolt.CATPart", Narrow(usName));
  usName = "";
  EXPECT_EQ(S_OK, KDNFileUtil::GetFileName(FuNamesRepNode::Make(spFile), &usName));
  EXPECT_EQ("Bolt.CATPart", Narrow(usName));

  EXPECT_TRUE(FAILED(KDNFileUtil::GetFileName(KDNFileNameTestNode::Make(""), &usName)));
  EXPECT_EQ("NoInterfaceERR_1002 spINodeAttributes", Outcome(KDNFileUtil::GetFileName(KDNIPdmObjNode_var(), &usName)));
  EXPECT_EQ("HResultFailedERR_1001 spIRepNode->GetPdmNode",
            Outcome(KDNFileUtil::GetFileName(FuNamesRepNode::Make(KDNIPdmObjNode_var()), &usName)));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode", Outcome(KDNFileUtil::GetFileName(KDNIRepNode_var(), &usName)));
}

TEST_F(FileUtilNames, ReferenceFilesOfInstancesComponentsAndShapes) {
  MakeAssembly();
  EXPECT_EQ("Part1.CATPart|CATPart", Reference(m_spPartInstance));
  EXPECT_EQ("Part1.CATPart|CATPart", Reference(RootOf(m_pPart)));
  EXPECT_EQ("Assy.CATProduct|CATProduct", Reference(m_spRoot));
  // A component without a document of its own and without a shape.
  EXPECT_EQ("Assy.CATProduct|EmbeddedComponent", Reference(m_spComponent));
  CATUnicodeString usName;
  EXPECT_EQ(S_OK, KDNFileUtil::GetReferenceFileName(m_spComponent, &usName));
  EXPECT_EQ("Assy.CATProduct", Narrow(usName)) << "no type asked for";

  // A component that names a shape representation it does not have.
  const CATIProductInSession_var spComponentInSession(m_spComponent);
  ASSERT_TRUE(!!spComponentInSession);
  ASSERT_EQ(S_OK, spComponentInSession->SetComponentRepresentation("Lost"));
  EXPECT_EQ("Assy.CATProduct|BrokenLink", Reference(m_spComponent));
  ASSERT_EQ(S_OK, spComponentInSession->SetComponentRepresentation(""));

  // The "Default" shape decides: its file, a broken link when it is missing,
  // the source of a CGR cache file, nothing for unknown types.
  const CATIProduct_var spCompRef = m_spComponent->GetReferenceProduct();
  kdn_test::WriteFile(ExMapPath("Bolt.model"), "m");
  kdn_test::WriteFile(ExMapPath("Bolt.stp"), "s");
  kdn_test::WriteFile(ExMapPath("noext"), "n");
  const std::string CgrCache = ExMapPath("#3") + "/Data/Part7.CATPart.2026-01-02-10.11.12.cgr";
  std::filesystem::create_directories(ExMapPath("#3") + "/Data");
  kdn_test::WriteFile(CgrCache, "c");
  kdn_test::WriteFile(ExMapPath("plain.cgr"), "c");
  struct Row {
    std::string ShapePath;
    const char* pcResult;
  };
  const Row Rows[] = {
      {ExMapPath("Bolt.model"), "Bolt.model|model"},
      {ExMapPath("missing.model"), "|BrokenLink"},
      {ExMapPath("Bolt.stp"), "|stp"},
      {CgrCache, "Part7.CATPart|cgr"},
      {ExMapPath("plain.cgr"), "plain.cgr|cgr"},
      {ExMapPath("noext"), "HResultFailedERR_1001 GetFileExtensionFromFileName"},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.ShapePath);
    ASSERT_EQ(S_OK, spCompRef->AddShapeRepresentation(row.ShapePath.c_str(), "Default"));
    EXPECT_EQ(row.pcResult, Reference(m_spComponent));
  }
  usGENERICSHAPE_3 = "stp";
  ASSERT_EQ(S_OK, spCompRef->AddShapeRepresentation(ExMapPath("Bolt.stp").c_str(), "Default"));
  EXPECT_EQ("Bolt.stp|stp", Reference(m_spComponent));
  usGENERICSHAPE_3 = "";
  // A shape whose path cannot be read: no name, the type untouched.
  EXPECT_EQ("|-", Reference(FuNamesShapeWithoutPath::Make()));

  // The shape's path is the one its representation records, whether the
  // shape's document is in the session or not.
  CATDocument* pShape = SavedDoc("Part", ExMapPath("Shape.CATPart"), "Shape");
  ASSERT_EQ(S_OK, spCompRef->AddShapeRepresentation(pShape->StorageName(), "Default"));
  EXPECT_EQ("Shape.CATPart|CATPart", Reference(m_spComponent));
  const std::string OtherShape = FileOnly("Part", ExMapPath("Other.CATPart"), "Other");
  ASSERT_EQ(S_OK, spCompRef->AddShapeRepresentation(OtherShape.c_str(), "Default"));
  EXPECT_EQ("Other.CATPart|CATPart", Reference(m_spComponent));
  CATDocument* pOther = nullptr;
  EXPECT_TRUE(FAILED(CATDocumentServices::GetDocumentInSession(OtherShape.c_str(), pOther)))
      << "the path is read without reading the shape";

  EXPECT_EQ("NoInterfaceERR_1002 spIProduct", Reference(CATIProduct_var()));
  EXPECT_EQ("AssertionFailedERR_1003 pusFileName != NULL",
            Outcome(KDNFileUtil::GetReferenceFileName(m_spRoot, nullptr)));
}

TEST(FileUtilCgrCache, CachePathsMapBackToTheirSourceFile) {
  const std::string Suffix = ".2026-01-02-10.11.12.cgr";  // 24 characters
  struct Row {
    std::string CachePath;
    const char* pcSource;  // null: E_FAIL
  };
  const Row Rows[] = {
      {"/cache/#3/Data/Part1.CATPart" + Suffix, "D:/Data/Part1.CATPart"},
      {"/cache/#0/x.model" + Suffix, "A:/x.model"},
      {"/cache/#19/x.model" + Suffix, "Z:/x.model"},
      {"/cache/#003/x.model" + Suffix, "D:/x.model"},  // leading zeros
      {"/cache/#1a/x.model" + Suffix, nullptr},  // beyond Z
      {"/cache/#zz/x.model" + Suffix, nullptr},
      {"/cache/#/x.model" + Suffix, nullptr},
      {"/cache/#3" + Suffix, nullptr},  // no separator after the number
      {"/cache/3/x.model" + Suffix, nullptr},
      {"/cache/#3/x.model.2026-01-02-10.11.12.CGR", nullptr},
      {Suffix, nullptr},  // exactly the suffix
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.CachePath);
    CATUnicodeString usSource = "untouched";
    const HRESULT hr = KDNFileUtil::GetOrigFilePathFromCgrCacheFilePath(row.CachePath.c_str(), usSource, 1);
    if (row.pcSource) {
      EXPECT_EQ(S_OK, hr);
      EXPECT_EQ(row.pcSource, Narrow(usSource));
    } else {
      EXPECT_EQ("fail", Outcome(hr));
    }
  }
}

TEST_F(FileUtilNames, ExtensionsAreAddedToPathsOfDocumentsNamedAfterTheirPartNumber) {
  struct Row {
    const char* pcPath;
    const char* pcExtension;
    const char* pcPartNumber;
    const char* pcResult;
  };
  const Row Rows[] = {
      {"/x/Part1", "CATPart", "Part1", "/x/Part1.CATPart"},
      {"/x/P.CATPart", "CATPart", "P.CATPart", "/x/P.CATPart.CATPart"},
      {"/x/Part1.catpart", "CATPart", "Part1", "/x/Part1.catpart.CATPart"},
      {"/x/Other.CATPart", "", "Part1", "/x/Other.CATPart"},  // the document's type
      {"/xy/Other", "", "Part1", "/xy/Other.CATPart"},
      {".CATPart", "CATPart", "Part1", ".CATPart"},  // not longer than the extension
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcPath);
    CATDocument* pDocument = NewDoc("Part", row.pcPartNumber);
    CATUnicodeString usPath = row.pcPath;
    EXPECT_EQ(S_OK, KDNFileUtil::AddFileExtensionIfNecessary(pDocument, &usPath, row.pcExtension));
    EXPECT_EQ(row.pcResult, Narrow(usPath));
  }
  CATUnicodeString usPath = "/x/a";
  EXPECT_EQ("AssertionFailedERR_1003 pDocument != NULL",
            Outcome(KDNFileUtil::AddFileExtensionIfNecessary(nullptr, &usPath, "")));
}

TEST_F(FileUtilNames, PdmFileClassesComeFromTheExtension) {
  CATUnicodeString usClass = "untouched";
  EXPECT_EQ("HResultFailedERR_1001 GetFileExtensionFromFileName",
            Outcome(KDNFileUtil::GetPdmFileClass("noext", &usClass)));
  EXPECT_EQ("HResultFailedERR_1001 KDNPdmSessionUtil::CatDocTypeCatToPdm",
            Outcome(KDNFileUtil::GetPdmFileClass("a.stp", &usClass)));
  EXPECT_EQ("AssertionFailedERR_1003 usFileName.GetLengthInChar() > 0",
            Outcome(KDNFileUtil::GetPdmFileClass("", &usClass)));
  EXPECT_EQ("untouched", Narrow(usClass));

  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"}, {"CATPartType", "CAD Part"}}));
  for (const char* pcName : {"a.CATPart", "/x/a.catpart"}) {
    SCOPED_TRACE(pcName);
    usClass = "";
    EXPECT_EQ(S_OK, KDNFileUtil::GetPdmFileClass(pcName, &usClass));
    EXPECT_EQ("CAD Part", Narrow(usClass));
  }
}

}  // namespace
