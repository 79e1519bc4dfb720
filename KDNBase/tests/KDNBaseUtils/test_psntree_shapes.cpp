// Replacing the shape representation of products, alone and across the
// session's windows, and the copy of a generic-shape document that the save
// into the exchange folder leaves in its old place.

#include <string>
#include <vector>

#include "CATIProductInSession.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNDumpFakes.h"
#include "KDNGlobalConstants.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPsnTreeUtil.h"

// A product whose representation calls are recorded in a shared log as
// "<name> <call> <argument>".
class PsnShpFakeProduct : public CATIProduct, public CATIProductInSession {
  CATDeclareClass;

 public:
  // The log is borrowed, not copied: it must outlive the product. Several products may share one
  // log, which then shows the order of calls across them.
  static CATIProduct_var Make(const char* iName, const char* iPartNumber, const char* iActive, const char* iDefault,
                              std::vector<std::string>* pLog) {
    PsnShpFakeProduct* pProduct = new PsnShpFakeProduct();
    pProduct->m_Name = iName;
    pProduct->m_usPartNumber = iPartNumber;
    pProduct->m_usActive = iActive;
    pProduct->m_usDefault = iDefault;
    pProduct->m_pLog = pLog;
    return kdn_test::Hold<CATIProduct_var>(static_cast<CATIProduct*>(pProduct));
  }
  // Gets back from the interface handle to the fake, so that a test can reach its members; a
  // product of another class gives a null pointer.
  static PsnShpFakeProduct* Of(const CATIProduct_var& spProduct) {
    return dynamic_cast<PsnShpFakeProduct*>(static_cast<CATIProduct*>(spProduct));
  }

  std::string m_Name;
  CATUnicodeString m_usPartNumber, m_usActive, m_usDefault;
  std::vector<std::string>* m_pLog = nullptr;
  // Lets adding a representation fail after the call has been logged, so the attempt stays visible
  // in the log.
  bool m_bFailAdd = false;

  // CATIProduct
  CATUnicodeString GetPartNumber() const override { return m_usPartNumber; }
  HRESULT GetPrdInstanceName(CATUnicodeString& oName) const override {
    oName = m_Name.c_str();
    return S_OK;
  }
  // The fake reports neither being a reference nor having one, and GetShapeRep below always fails.
  // Tests using it can therefore judge only by the log and the shape names.
  HRESULT IsReference() const override { return E_FAIL; }
  CATIProduct_var GetReferenceProduct() override { return CATIProduct_var(); }
  HRESULT GetShapeRep(CATILinkableObject_var&, const CATUnicodeString&, CATPrdRepType, CATBoolean,
                      CATBoolean) override {
    return E_FAIL;
  }
  HRESULT GetDefaultShapeName(CATUnicodeString& oName) override {
    oName = m_usDefault;
    return S_OK;
  }
  // CATIProductInSession
  HRESULT GetActiveShapeName(CATUnicodeString& oName) override {
    oName = m_usActive;
    return S_OK;
  }
  HRESULT SetActiveShapeRep(const CATUnicodeString& iName, CATBoolean, CATBoolean, CATPrdRepType, CATBoolean,
                            CATBoolean) override {
    Log("activate", iName);
    m_usActive = iName;
    return S_OK;
  }
  // The call is logged even when it fails for an empty name. Removing the active shape leaves no
  // active one: a product showing "Default" has "" after the removal, until another is activated.
  // The default name is not touched.
  HRESULT RemoveShapeRep(const CATUnicodeString& iName, CATPrdRepType, CATBoolean) override {
    Log("remove", iName);
    if (iName.GetLengthInChar() == 0) return E_FAIL;
    if (iName == m_usActive) m_usActive = CATUnicodeString();
    return S_OK;
  }
  HRESULT SetDefaultRep(const CATUnicodeString& iName, CATPrdRepType, CATBoolean) override {
    Log("default", iName);
    m_usDefault = iName;
    return S_OK;
  }

 protected:
  // Receives what callers pass to AddShapeRepresentation. Neither the active nor the default name
  // changes here, so both have to be set by calls of their own, which then appear in the log.
  HRESULT AddSessionShapeRep(const CATUnicodeString& iType, const CATUnicodeString& iPath,
                             const CATUnicodeString& iName, CATPrdRepType, CATBoolean) override {
    Log("add", iName + " " + iType + " " + iPath);
    return m_bFailAdd ? E_FAIL : S_OK;
  }

 private:
  // Builds one entry, for example "own remove Default" from the name "own", the call "remove" and
  // the argument "Default". Without a log nothing is recorded.
  void Log(const char* iCall, const CATUnicodeString& iArgument) {
    if (m_pLog) m_pLog->push_back(m_Name + " " + iCall + " " + iArgument.ConvertToStdString());
  }
};
// These macros make the class known to the component model with both interfaces. Without the entry
// for CATIProductInSession, a handle of that type made from the product would stay null.
CATImplementClass(PsnShpFakeProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, PsnShpFakeProduct);
CATImplementBOA(CATIProductInSession, PsnShpFakeProduct);

// The root product of a window's document: its children of every level as
// the test sets them, and the arguments it was asked with.
class PsnShpFakeRoot : public KDNDumpFakeProduct {
  CATDeclareClass;

 public:
  std::vector<CATBaseUnknown_var> m_AllChildren;
  bool m_bFail = false;
  std::string m_Arguments;

  // Writes the six arguments as digits in parameter order, so "113000" means 1, 1, 3, 0, 0, 0.
  // Each call overwrites the text of the one before. It is written before the failure switch is
  // looked at, and a failing call appends no children.
  HRESULT GetAllChildren(CATListValCATBaseUnknown_var* pAllChildNodes, const CATBoolean& bConsiderNodeBehavior,
                         const CATBoolean& bStopAtArchiveRoot, const KDNBomType& WantedBomType,
                         const CATBoolean& bRemoveInvalidNodeTypes, const CATBoolean& bCheckInstanceNames,
                         const CATBoolean& bConsiderIgnoreAtUpdate) override {
    m_Arguments = std::to_string(bConsiderNodeBehavior) + std::to_string(bStopAtArchiveRoot) +
                  std::to_string(static_cast<int>(WantedBomType)) + std::to_string(bRemoveInvalidNodeTypes) +
                  std::to_string(bCheckInstanceNames) + std::to_string(bConsiderIgnoreAtUpdate);
    if (m_bFail) return E_FAIL;
    for (const auto& spChild : m_AllChildren) pAllChildNodes->Append(spChild);
    return S_OK;
  }
  // Makes a new root the only root of the document (which holds it).
  static PsnShpFakeRoot* BecomeRootOf(CATDocument* pDocument, std::vector<CATBaseUnknown_var> iAllChildren) {
    // The new object starts with one reference of its creator. Once the document holds it, that
    // reference is released, so the returned pointer is only borrowed and ends with the document's
    // hold on it.
    PsnShpFakeRoot* pRoot = new PsnShpFakeRoot();
    pRoot->m_usPartNumber = "ROOT";
    pRoot->m_pDocument = pDocument;
    pRoot->m_AllChildren = std::move(iAllChildren);
    // The document already has a root of its own; if it stayed, the product would not be the only
    // one found there.
    pDocument->RemoveAllRoots();
    pDocument->AddRoot(static_cast<CATIProduct*>(pRoot));
    pRoot->Release();
    return pRoot;
  }
};
CATImplementClass(PsnShpFakeRoot, Implementation, KDNDumpFakeProduct, CATNull);
CATImplementBOA(CATIProduct, PsnShpFakeRoot);
// The walk asks for the children through KDNIPsnNode, so this interface must lead to the
// GetAllChildren above.
CATImplementBOA(KDNIPsnNode, PsnShpFakeRoot);
CATImplementBOA(CATILinkableObject, PsnShpFakeRoot);

namespace psntree_shapes_test {

using kdn_test::Outcome;

class PsnTreeShapes : public KDNDocUtilTest {
 protected:
  void TearDown() override {
    // This variable is global and would carry a configured extension into the next test. The test
    // that sets usGENERICSHAPE_3 clears that one itself.
    usGENERICSHAPE_1 = CATUnicodeString();
    KDNDocUtilTest::TearDown();
  }
  // An instance of a component "P1" defined in a new assembly document,
  // with representations (name, path) of which the first is the default.
  CATIProduct_var ComponentInstance(const std::vector<std::pair<const char*, std::string>>& iShapes) {
    CATDocument* pAssy = NewDoc("Product", "ASSY");
    // The component is made from a part number alone, not from a document. With an empty shape
    // list it stays without an active shape, which one test below relies on.
    CATIProduct_var spInstance = RootOf(pAssy)->AddProduct(CATUnicodeString("P1"));
    const CATIProductInSession_var spInSession(spInstance);
    for (const auto& Shape : iShapes)
      EXPECT_EQ(S_OK, spInSession->AddShapeRepresentation("stp", Shape.second.c_str(), Shape.first, MfDefault3DRep,
                                                          TRUE));
    return spInstance;
  }
  static std::string Active(const CATIProduct_var& spProduct) {
    CATUnicodeString usName;
    EXPECT_EQ(S_OK, CATIProductInSession_var(spProduct)->GetActiveShapeName(usName));
    return usName.ConvertToStdString();
  }
  static std::string Default(const CATIProduct_var& spProduct) {
    CATUnicodeString usName;
    EXPECT_EQ(S_OK, spProduct->GetDefaultShapeName(usName));
    return usName.ConvertToStdString();
  }
  // The storage name of the representation's document (opened when needed);
  // "" when there is none.
  static std::string ShapePath(const CATIProduct_var& spProduct, const char* iName) {
    CATILinkableObject_var spShape;
    // The call may fail or may succeed without delivering a shape; both count as having none.
    if (FAILED(spProduct->GetShapeRep(spShape, iName, MfDefault3DRep, TRUE, TRUE)) || !spShape) return "";
    CATDocument* pDocument = spShape->GetDocument();
    return pDocument ? kdn_test::Narrow(pDocument->StorageName()) : "";
  }
  // A shape file: a saved document of its own, no longer in the session.
  std::string ShapeFile(const char* iName) { return FileOnly("Part", ExMapPath(iName)); }

  // A fixture member and not a local variable, because fake products held by a document's root can
  // live longer than the test body.
  std::vector<std::string> m_Log;
};

TEST_F(PsnTreeShapes, TheActiveShapeIsReplacedAndBecomesDefaultOnlyUnderThePartNumber) {
  // Three different files, so that the path behind a representation tells which of them it came
  // from, even when the name "P1" stays the same.
  const std::string Old = ShapeFile("old.stp"), Alt = ShapeFile("alt.stp"), New = ShapeFile("new.stp");

  // The default is named after the part number: the new one is the default.
  CATIProduct_var spInstance = ComponentInstance({{"P1", Old}});
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::ReplaceDefaultShape(spInstance, "P1", "stp", New.c_str())));
  EXPECT_EQ("P1", Default(spInstance));
  EXPECT_EQ("P1", Active(spInstance));
  EXPECT_EQ(New, ShapePath(spInstance, "P1"));

  // Another default: it stays; the active one is replaced by the new one.
  spInstance = ComponentInstance({{"Default", Old}, {"Alt", Alt}});
  // Makes active and default differ. The shape to be replaced is the active one, "Alt", while the
  // default decides whether the new shape becomes the default: "Default" is not "P1", so it does
  // not.
  ASSERT_EQ(S_OK, CATIProductInSession_var(spInstance)->SetActiveShapeRep("Alt", TRUE, FALSE, MfDefault3DRep, TRUE,
                                                                          FALSE));
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::ReplaceDefaultShape(spInstance, "P1", "stp", New.c_str())));
  EXPECT_EQ("Default", Default(spInstance));
  EXPECT_EQ(Old, ShapePath(spInstance, "Default"));
  EXPECT_EQ("P1", Active(spInstance));
  EXPECT_EQ(New, ShapePath(spInstance, "P1"));
  EXPECT_EQ(E_FAIL, spInstance->IsAssociatedToShape("Alt", MfDefault3DRep, TRUE)) << "the replaced one is gone";
}

TEST_F(PsnTreeShapes, WrongArgumentsAndFailingCallsAreErrors) {
  std::vector<std::string> Log;
  // A product that would pass all the checks, so in the rows using it only the one empty argument
  // can cause the error.
  CATIProduct_var spProduct = PsnShpFakeProduct::Make("own", "P1", "P1", "P1", &Log);
  CATIProduct_var spNull;
  // A product that does not offer CATIProductInSession, which makes the request for that interface
  // fail.
  CATIProduct_var spBare = kdn_test::Hold<CATIProduct_var>(KDNDumpFakeBareProduct::New("P1", "bare.1"));
  CATIProduct_var spNoShape = PsnShpFakeProduct::Make("none", "P1", "", "", &Log);
  struct Case {
    const char* what;
    // Points to one of the local handles above, which also allows a row for the null product.
    CATIProduct_var* product;
    const char *partNumber, *type, *path;
    std::string outcome;
  };
  const std::vector<Case> Cases{
      {"null product", &spNull, "P1", "stp", "/x/a.stp", "NoInterfaceERR_1002 spProduct"},
      {"no part number", &spProduct, "", "stp", "/x/a.stp",
       kdn_test::kAssertionFailed + "usPartNumber.GetLengthInChar() > 0"},
      {"no type", &spProduct, "P1", "", "/x/a.stp", kdn_test::kAssertionFailed + "usDocumentType.GetLengthInChar() > 0"},
      {"no path", &spProduct, "P1", "stp", "", kdn_test::kAssertionFailed + "usNewFilePath.GetLengthInChar() > 0"},
      {"no shapes in session", &spBare, "P1", "stp", "/x/a.stp", "NoInterfaceERR_1002 spIProductInSession"},
      {"no active shape", &spNoShape, "P1", "stp", "/x/a.stp",
       kdn_test::kAssertionFailed + "usActiveShapeName.GetLengthInChar() > 0"},
  };
  for (const Case& c : Cases)
    EXPECT_EQ(c.outcome, Outcome(KDNPsnTreeUtil::ReplaceDefaultShape(*c.product, c.partNumber, c.type, c.path)))
        << c.what;
  // Looked at once after all rows. Even the missing active shape is found before anything is
  // added, so a refused call leaves the product as it was.
  EXPECT_EQ((std::vector<std::string>{}), Log) << "nothing was touched before the failing call";
}

TEST_F(PsnTreeShapes, OtherProductsOfTheWindowsGetTheShapeEachOnce) {
  Interactive();
  std::vector<std::string>& Log = m_Log;
  // The active shape "Default" differs from the new name "P1", so it needs a removal. The default
  // equals the part number, which switches on setting the default for the other products too.
  CATIProduct_var spOwn = PsnShpFakeProduct::Make("own", "P1", "Default", "P1", &Log);
  CATIProduct_var spSame = PsnShpFakeProduct::Make("same", "P1", "P1", "P1", &Log);
  CATIProduct_var spOther = PsnShpFakeProduct::Make("other", "P2", "P2", "P2", &Log);
  // No active shape. Passed directly, such a product is an error, as the test above shows; met
  // during the walk, it is just left out.
  CATIProduct_var spHidden = PsnShpFakeProduct::Make("hidden", "P1", "", "P1", &Log);
  // Differs from "P1" only in case and must be left alone, so part numbers are compared with
  // regard to case.
  CATIProduct_var spCase = PsnShpFakeProduct::Make("case", "p1", "p1", "p1", &Log);
  CATIProduct_var spFar = PsnShpFakeProduct::Make("far", "P1", "Alt", "Default", &Log);

  // Two windows on one assembly, one on another; the part's own window (a
  // document whose root is the product itself) adds nothing.
  CATDocument* pAssy = NewDoc("Product");
  // The product itself is also among the children, as it would be in a real assembly, and must not
  // be handled a second time.
  PsnShpFakeRoot* pAssyRoot = PsnShpFakeRoot::BecomeRootOf(pAssy, {spSame, spOther, spHidden, spCase, spOwn});
  ShowInWindow(pAssy);
  ShowInWindow(pAssy);
  CATDocument* pOtherAssy = NewDoc("Product");
  // "same" can be met three times, twice through the windows on the first assembly and once here,
  // but may appear in the log as one replacement.
  PsnShpFakeRoot::BecomeRootOf(pOtherAssy, {spFar, spSame});
  ShowInWindow(pOtherAssy);
  // Makes sure that the first assembly really counts with two windows; otherwise the check for
  // repeated handling would prove less.
  ASSERT_EQ(3, CATFrmLayout::GetCurrentLayout()->GetWindowCount());

  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::ReplaceDefaultShape(spOwn, "P1", "stp", "/x/new.stp")));
  EXPECT_EQ("113000", pAssyRoot->m_Arguments) << "all children, every kind, node behaviour considered";
  // The product first, then the others in window order; the new one is
  // added before the old one is removed (one of the new name is replaced by
  // the add); the default is set on every one, as the product's own default
  // is named after the part number.
  const std::vector<std::string> Expected{
      "own add P1 stp /x/new.stp",  "own remove Default", "own default P1",  "own activate P1",
      "same add P1 stp /x/new.stp", "same default P1",    "same activate P1", "far add P1 stp /x/new.stp",
      "far remove Alt",             "far default P1",     "far activate P1"};
  EXPECT_EQ(Expected, Log);
}

TEST_F(PsnTreeShapes, AFailingWalkOrReplacementStopsAndKeepsWhatWasDone) {
  Interactive();
  std::vector<std::string>& Log = m_Log;
  // The default is not the part number, so no default is set on any product, not even on "first",
  // whose own default is P1.
  CATIProduct_var spOwn = PsnShpFakeProduct::Make("own", "P1", "P1", "Default", &Log);
  CATIProduct_var spFirst = PsnShpFakeProduct::Make("first", "P1", "Alt", "P1", &Log);
  CATIProduct_var spSecond = PsnShpFakeProduct::Make("second", "P1", "P1", "P1", &Log);
  PsnShpFakeProduct::Of(spFirst)->m_bFailAdd = true;
  CATDocument* pAssy = NewDoc("Product");
  PsnShpFakeRoot* pRoot = PsnShpFakeRoot::BecomeRootOf(pAssy, {spFirst, spSecond});
  ShowInWindow(pAssy);

  // The walk fails first. The empty log below shows that the products are collected before even
  // the product passed in is changed.
  pRoot->m_bFail = true;
  EXPECT_EQ("HResultFailedERR_1001 spIPsnNodeOnRoot->GetAllChildren",
            Outcome(KDNPsnTreeUtil::ReplaceDefaultShape(spOwn, "P1", "stp", "/x/new.stp")));
  EXPECT_TRUE(Log.empty()) << "nothing replaced before the walk is complete";

  pRoot->m_bFail = false;
  EXPECT_EQ("HResultFailedERR_1001 spIProductInSession->AddShapeRepresentation",
            Outcome(KDNPsnTreeUtil::ReplaceDefaultShape(spOwn, "P1", "stp", "/x/new.stp")));
  // "own" is finished and stays replaced, "first" fails at its add, and "second" is never reached.
  // Nothing is rolled back.
  const std::vector<std::string> Expected{"own add P1 stp /x/new.stp", "own activate P1",
                                          "first add P1 stp /x/new.stp"};
  EXPECT_EQ(Expected, Log) << "the default is not named P1; the walk stops at the failure";
  // The old shape is removed only after a successful add, so "Alt" is still active here. With the
  // order turned round, the product would be left without a shape.
  EXPECT_EQ("Alt", PsnShpFakeProduct::Of(spFirst)->m_usActive.ConvertToStdString())
      << "a failed add keeps the representation the product showed";
}

class PsnTreeGenericShape : public PsnTreeShapes {
 protected:
  void SetUp() override {
    PsnTreeShapes::SetUp();
    m_pShape = SavedDoc("Part", OtherPath("Shape.CATPart"), "P1");
    // The file's content is kept from the start, to be compared later with what the exchange
    // folder holds.
    m_Original = kdn_test::ReadFile(OtherPath("Shape.CATPart"));
  }
  // Saves the part into the exchange folder as "Shape.stp", a copy in another
  // format: the document stays where it is.
  HRESULT SaveAsShape(CATIProduct_var* pspProduct) {
    CATUnicodeString usSaved;
    // With an empty file name the target is named after the document, giving "Shape.stp".
    // pspProduct may be a null pointer, which means that no product is to get the shape.
    return KDNDocUtil::SaveCatDocInExMapAs(m_pShape, "", "stp", "", &usSaved, FALSE, pspProduct, NULL, "");
  }
  // Compares contents, because the save itself may write a file of this name. Only the copy of the
  // document's own file makes the two equal.
  bool Copied() const { return kdn_test::ReadFile(ExMapPath("Shape.stp")) == m_Original; }

  CATDocument* m_pShape = nullptr;
  std::string m_Original;
};

TEST_F(PsnTreeGenericShape, TheDocumentLeftInPlaceIsCopiedAndBecomesTheProductsShape) {
  usGENERICSHAPE_1 = "stp";
  CATIProduct_var spInstance = ComponentInstance({{"P1", ShapeFile("old.stp")}});
  ASSERT_EQ("ok", Outcome(SaveAsShape(&spInstance)));
  EXPECT_EQ(OtherPath("Shape.CATPart"), Storage(m_pShape)) << "a copy in another format";
  EXPECT_TRUE(Copied()) << "the document's own file is in the exchange folder";
  // The product now refers to the file in the exchange folder, not to the one the document was
  // saved in.
  EXPECT_EQ(ExMapPath("Shape.stp"), ShapePath(spInstance, "P1"));
  EXPECT_EQ("P1", Default(spInstance));
}

TEST_F(PsnTreeGenericShape, NothingIsCopiedWithoutAProductPartNumberOrConfiguredExtension) {
  CATIProduct_var spInstance = ComponentInstance({{"P1", ShapeFile("old.stp")}});
  CATIProduct_var spNull;
  // A product that exists but has an empty part number, so there is no name under which a shape
  // could be set.
  KDNDumpFakeProduct* pUnnumbered = KDNDumpFakeProduct::NewReference("");
  CATIProduct_var spUnnumbered = kdn_test::Hold<CATIProduct_var>(static_cast<CATIProduct*>(pUnnumbered));
  struct Case {
    const char* what;
    const char* generic;
    // Two levels can be missing: the pointer itself, or the product in the handle it points to.
    // Each has its own row.
    CATIProduct_var* product;
  };
  const std::vector<Case> Cases{{"extension not configured", "", &spInstance},
                                {"another extension configured", "model", &spInstance},
                                {"no product", "stp", nullptr},
                                {"null product", "stp", &spNull},
                                {"no part number", "stp", &spUnnumbered}};
  for (const Case& c : Cases) {
    usGENERICSHAPE_1 = c.generic;
    // Removes what the previous round left, so that Copied judges this round's save alone.
    std::remove(ExMapPath("Shape.stp").c_str());
    // Leaving out the copy is not an error: the save itself still succeeds in each row.
    EXPECT_EQ("ok", Outcome(SaveAsShape(c.product))) << c.what;
    EXPECT_FALSE(Copied()) << c.what;
    EXPECT_EQ(ExMapPath("old.stp"), ShapePath(spInstance, "P1")) << c.what;
  }
}

TEST_F(PsnTreeGenericShape, AFailedReplacementFailsTheSaveButTheFilesStay) {
  // Only this variable is set while usGENERICSHAPE_1 is empty, so the replacement attempted below
  // shows that it can configure the extension as well.
  usGENERICSHAPE_3 = "stp";
  CATIProduct_var spNoShape = ComponentInstance({});
  // The component has no active shape, so ReplaceDefaultShape refuses it, and the save hands that
  // error on unchanged.
  EXPECT_EQ(kdn_test::kAssertionFailed + "usActiveShapeName.GetLengthInChar() > 0", Outcome(SaveAsShape(&spNoShape)));
  // Cleared by hand, since TearDown resets only usGENERICSHAPE_1, and so that the next part
  // depends on that variable alone.
  usGENERICSHAPE_3 = CATUnicodeString();
  // The copy is made before the shape is replaced and is not taken back when the replacement
  // fails.
  EXPECT_TRUE(Copied());

  // A document that was never saved has no file to copy.
  usGENERICSHAPE_1 = "stp";
  CATDocument* pNew = NewDoc("Part", "P1");
  CATIProduct_var spInstance = ComponentInstance({{"P1", ShapeFile("old.stp")}});
  CATUnicodeString usSaved;
  const HRESULT hr = KDNDocUtil::SaveCatDocInExMapAs(pNew, "New.stp", "stp", "", &usSaved, FALSE, &spInstance, NULL, "");
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
  // The failure comes before the replacement, so the product keeps pointing to its old file
  // instead of one that was never copied.
  EXPECT_EQ(ExMapPath("old.stp"), ShapePath(spInstance, "P1")) << "the shape is not replaced";
}

}  // namespace psntree_shapes_test
