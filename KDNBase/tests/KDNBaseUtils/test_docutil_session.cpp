// The document services' session, documents and roots: the session (made
// through a temporary document when there is none), the roots, types and
// containers of each kind of document, the document of a product (its own,
// the "Default" shape of a component, else by part number) and the modified
// flag.

#include <gtest/gtest.h>

#include <string>

#include "CATIPrdProperties.h"
#include "CATISpecObject.h"
#include "KDNDocUtilTestFixture.h"

namespace {

using kdn_test::Outcome;

class DocUtilSession : public KDNDocUtilTest {};

TEST_F(DocUtilSession, SessionIsMadeOnlyWhenThereIsNoneAndTheTemporaryDocumentGoes) {
  // No session yet: one of the given type comes and goes again.
  ASSERT_EQ(::GetPtrSession(), nullptr);
  CATSession* pSession = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetSessionPtr(CATUnicodeString("Drawing"), &pSession)), "ok");
  ASSERT_NE(pSession, nullptr);
  EXPECT_EQ(pSession, ::GetPtrSession());
  EXPECT_EQ(SessionCount(), 0);

  // A session that exists is handed out as it is: no document is made.
  CATDocument* pDocument = NewDoc("Product");
  CATDocumentServices::FailNextNew();
  CATSession* pAgain = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetSessionPtr(&pAgain)), "ok");
  EXPECT_EQ(pAgain, pSession);
  EXPECT_EQ(SessionCount(), 1);
  EXPECT_EQ((*::ListDocuments())[1], pDocument);

  // An out pointer that already holds something is refused and kept.
  EXPECT_EQ(Outcome(KDNDocUtil::GetSessionPtr(CATUnicodeString("Part"), &pAgain)),
            kdn_test::kAssertionFailed + "*ppSession == NULL");
  EXPECT_EQ(pAgain, pSession);
}

TEST_F(DocUtilSession, WithoutSessionTheNoTypeFormUsesAPartAndNewFailuresArePassedOn) {
  CATDocumentServices::FailNextNew();
  CATSession* pSession = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetSessionPtr(&pSession)), "HResultFailedERR_1001 CATDocumentServices::New");
  EXPECT_EQ(pSession, nullptr);
  EXPECT_EQ(Outcome(KDNDocUtil::GetSessionPtr(&pSession)), "ok");
  EXPECT_NE(pSession, nullptr);
  EXPECT_EQ(SessionCount(), 0);
}

// Each kind of document through the root and type look-ups.
TEST_F(DocUtilSession, RootsTypesAndContainersOfEachKindOfDocument) {
  struct Row {
    const char* type;
    bool withoutId;
    const char* rootProduct;  // outcome of GetDocumentRootProduct
    const char* docType;      // type read ("keep" when the string is left)
    const char* specObject;   // outcome of GetRootSpecObjectFromDocumentPtr
  };
  const Row Rows[] = {
      {"Part", false, "ok", "CATPart", "ok"},
      {"Product", false, "ok", "CATProduct", "NoInterfaceERR_1002 spIPrtContainerOnRootCont"},
      {"Drawing", false, "fail", "CATDrawing", "NoInterfaceERR_1002 spIPrtContainerOnRootCont"},
      {"Process", false, "fail", "CATProcess", "NoInterfaceERR_1002 spIPrtContainerOnRootCont"},
      {"Part", true, "ok", "keep", "ok"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.type) + (r.withoutId ? " without id" : ""));
    CATDocument* pDocument = NewDoc(r.type, "PN-1");
    if (r.withoutId) pDocument->SetHasDocId(FALSE);

    CATIProduct_var spRoot = CATIProduct_var(pDocument);  // not a product: stays null
    EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot)), r.rootProduct);
    EXPECT_EQ(!!spRoot, std::string(r.rootProduct) == "ok");
    if (!!spRoot) { EXPECT_EQ(spRoot->GetPartNumber(), "PN-1"); }

    CATUnicodeString usType("keep");
    EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentType(pDocument, &usType)), "ok");
    EXPECT_EQ(kdn_test::Narrow(usType), r.docType);

    CATISpecObject_var spPart;
    EXPECT_EQ(Outcome(KDNDocUtil::GetRootSpecObjectFromDocumentPtr(pDocument, &spPart)), r.specObject);
    if (!!spPart) {
      // And back from the part object to its document, through its container.
      CATDocument* pHolder = nullptr;
      EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentPtrFromSpecObject(spPart, &pHolder)), "ok");
      EXPECT_EQ(pHolder, pDocument);
      EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentPtrFromSpecObject(spPart, &pHolder)),
                kdn_test::kAssertionFailed + "(*ppDocument) == NULL");
    }
    CATBaseUnknown_var spContainer;
    EXPECT_EQ(Outcome(KDNDocUtil::GetRootContainerFromDocumentPtr(pDocument, &spContainer)), "ok");
    EXPECT_TRUE(!!spContainer);
  }
  CATUnicodeString usType;
  EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentType(nullptr, &usType)), kdn_test::kAssertionFailed + "pDoc != NULL");
}

TEST_F(DocUtilSession, RootProductOfEditorsAndTheDocumentOfWindows) {
  Interactive();
  CATDocument* pPart = NewDoc("Part", "Bracket");
  CATDocument* pDrawing = NewDoc("Drawing");
  const CATIEditor_var spPartEditor(pPart);
  CATIProduct_var spRoot;
  EXPECT_EQ(Outcome(KDNDocUtil::GetRootProductFromEditor(spPartEditor, &spRoot)), "ok");
  EXPECT_EQ(spRoot->GetPartNumber(), "Bracket");
  // A drawing has none: a plain failure without an error of its own.
  EXPECT_EQ(Outcome(KDNDocUtil::GetRootProductFromEditor(CATIEditor_var(pDrawing), &spRoot)), "fail");
  CATDocument* pFound = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentPtr(CATIEditor_var(pDrawing), &pFound)), "ok");
  EXPECT_EQ(pFound, pDrawing);

  CATFrmWindow* pWindow = ShowInWindow(pPart);
  pFound = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentPtrFromWindow(pWindow, &pFound)), "ok");
  EXPECT_EQ(pFound, pPart);
  // A window whose editor shows no document: a plain failure.
  CATFrmEditor* pEmptyEditor = new CATFrmEditor(nullptr);
  CATFrmWindow* pEmptyWindow = new CATFrmWindow("empty", pEmptyEditor);
  EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentPtrFromWindow(pEmptyWindow, &pFound)), "fail");
  EXPECT_EQ(Outcome(KDNDocUtil::GetRootProductFromEditor(pEmptyEditor, &spRoot)),
            kdn_test::kAssertionFailed + "pDocument != NULL");
  pEmptyWindow->Release();
  pEmptyEditor->Release();
}

// The document of a product: its reference's own document, the document of
// the "Default" shape of a component defined inside its father's document,
// else the first session document whose root product has the part number.
TEST_F(DocUtilSession, DocumentOfAProduct) {
  CATDocument* pBolt = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  CATDocument* pShape = SavedDoc("Part", ExMapPath("WasherShape.CATPart"), "WasherShape");
  CATDocument* pAssembly = SavedDoc("Product", ExMapPath("Assembly.CATProduct"), "Assembly");
  const CATIProduct_var spAssembly = RootOf(pAssembly);
  const CATIProduct_var spBoltInstance = spAssembly->AddProduct(RootOf(pBolt));
  const CATIProduct_var spWasher = spAssembly->AddProduct(CATUnicodeString("Washer"));
  ASSERT_TRUE(!!spBoltInstance && !!spWasher);
  ASSERT_EQ(spWasher->AddShapeRepresentation(ExMapPath("WasherShape.CATPart").c_str(), "Default"), S_OK);
  // A part with a document of its own that carries a "Default" shape too.
  CATDocument* pGasket = SavedDoc("Part", ExMapPath("Gasket.CATPart"), "Gasket");
  const CATIProduct_var spGasketInstance = spAssembly->AddProduct(RootOf(pGasket));
  ASSERT_TRUE(!!spGasketInstance);
  ASSERT_EQ(spGasketInstance->AddShapeRepresentation(ExMapPath("WasherShape.CATPart").c_str(), "Default"), S_OK);

  struct Row {
    const char* name;
    CATIProduct_var product;
    const char* partNumber;
    CATDocument* expected;
  };
  const Row Rows[] = {
      {"a reference: its own document", RootOf(pBolt), "Bolt", pBolt},
      {"an instance: its reference's document", spBoltInstance, "", pBolt},
      {"a component inside its father: its Default shape", spWasher, "", pShape},
      {"that component's reference: the same shape", spWasher->GetReferenceProduct(), "", pShape},
      {"an instance of a part with its own document: that document", spGasketInstance, "", pGasket},
      {"the root of the assembly", spAssembly, "Assembly", pAssembly},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(Outcome(KDNDocUtil::RvqGetDocForProduct(r.product, r.partNumber, &pDocument)), "ok");
    EXPECT_EQ(Storage(pDocument), Storage(r.expected));
  }
  CATDocument* pDocument = pBolt;
  EXPECT_EQ(Outcome(KDNDocUtil::RvqGetDocForProduct(spAssembly, "", &pDocument)),
            kdn_test::kAssertionFailed + "*ppDocument == NULL");
  EXPECT_EQ(Outcome(KDNDocUtil::RvqGetDocForProduct(NULL_var, "", &pDocument)),
            "NoInterfaceERR_1002 spIProductOnPsnNode");
}

TEST_F(DocUtilSession, DocumentByPartNumberSkipsDocumentsWithoutRootsAndTakesTheFirst) {
  // A broken instance: its reference is not loaded, so only the part number
  // can name a document.
  const std::string BoltPath = ExMapPath("Bolt.CATPart");
  CATDocument* pBolt = SavedDoc("Part", BoltPath, "Bolt");
  CATDocument* pAssembly = SavedDoc("Product", ExMapPath("Assembly.CATProduct"), "Assembly");
  ASSERT_TRUE(!!RootOf(pAssembly)->AddProduct(RootOf(pBolt)));
  ASSERT_EQ(CATDocumentServices::Save(*pAssembly), S_OK);
  ASSERT_EQ(CATDocumentServices::Remove(*pAssembly), S_OK);
  ASSERT_EQ(CATDocumentServices::Remove(*pBolt), S_OK);
  std::filesystem::remove(BoltPath);
  CATDocument* pReadAssembly = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(ExMapPath("Assembly.CATProduct").c_str(), pReadAssembly), S_OK);
  CATListValCATBaseUnknown_var* pChildren = RootOf(pReadAssembly)->GetChildren();
  ASSERT_TRUE(pChildren && pChildren->Size() == 1);
  const CATIProduct_var spBroken((*pChildren)[1]);
  delete pChildren;

  CATDocument* pDocument = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::RvqGetDocForProduct(spBroken, "", &pDocument)), "ok");
  EXPECT_EQ(pDocument, nullptr) << "no reference and no part number";
  EXPECT_EQ(Outcome(KDNDocUtil::RvqGetDocForProduct(spBroken, "Bolt", &pDocument)), "ok");
  EXPECT_EQ(pDocument, nullptr) << "no document carries the part number";

  // Documents without product roots before the match do not stop the search.
  NewDoc("Drawing");
  NewDoc("Process");
  CATDocument* pFirst = NewDoc("Part", "Bolt");
  NewDoc("Part", "Bolt");
  EXPECT_EQ(Outcome(KDNDocUtil::RvqGetDocForProduct(spBroken, "Bolt", &pDocument)), "ok");
  EXPECT_EQ(pDocument, pFirst);
}

TEST_F(DocUtilSession, SetDirtySetsAndClearsTheFlagAndIgnoresNull) {
  CATDocument* pDocument = NewDoc("Part");
  pDocument->SetDirty(FALSE);
  KDNDocUtil::SetDirty(1, pDocument);
  EXPECT_TRUE(pDocument->IsDirty());
  KDNDocUtil::SetDirty(0, pDocument);
  EXPECT_FALSE(pDocument->IsDirty());
  StartTracing("ON3");
  KDNDocUtil::SetDirty(1, nullptr);
  EXPECT_NE(Output().find("pDocument == NULL, returning !"), std::string::npos);
}

}  // namespace
