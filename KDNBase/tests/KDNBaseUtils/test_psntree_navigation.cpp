// The product-tree services: navigation to references (loaded on request),
// roots and parent contexts, documents of products, PDM nodes and non-BOM
// children, node kinds, activation, instance names and cached data.
//
// Real stand-in product structures where the answers are the product
// structure's own; small product fakes where the product data (fathers of
// special behaviour, instance-name paths, links) must answer.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATIProductInSession.h"
#include "CATIRedrawEvent.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNDumpFakes.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSessionTestSupport.h"

// A product with the product data and links the services read: fathers
// passed over by their behaviour, instance-name paths, children by BOM type,
// the part number of its link, counted invalidations, renames and redraws.
class PsnNavFake : public KDNDumpFakeProduct, public CATIRedrawEvent {
  CATDeclareClass;

 public:
  // The object comes back with the reference count of its creation, which the caller has to give
  // up; Keep in the PsnTreeFakes fixture does this once it holds a handle of its own.
  static PsnNavFake* NewRef(const char* iPartNumber, const char* iType = "CATProduct") {
    PsnNavFake* pFake = new PsnNavFake();
    pFake->m_usPartNumber = iPartNumber;
    pFake->m_usPsnNodeType = iType;
    return pFake;
  }
  // Links both ways: the child gets a plain pointer to its father, the father a counted handle to
  // the child. A null iReference makes an instance whose reference is not loaded, with part number
  // and node type left at their defaults. A null iFather makes an instance without a father.
  static PsnNavFake* NewInst(const char* iInstanceName, PsnNavFake* iReference, PsnNavFake* iFather, int iBomType = 1) {
    PsnNavFake* pFake = new PsnNavFake();
    pFake->m_bIsReference = false;
    pFake->m_usInstanceName = iInstanceName;
    pFake->m_pFather = iFather;
    if (iReference) {
      pFake->m_spReference = static_cast<CATIProduct*>(iReference);
      // Part number and node type are copied here, once: a later change on the reference does not
      // reach instances that already exist.
      pFake->m_usPartNumber = iReference->m_usPartNumber;
      pFake->m_usPsnNodeType = iReference->m_usPsnNodeType;
    }
    // The child goes to the end of the father's list, so positions in m_Children follow the order
    // of the NewInst calls. The BOM type is kept with the link, not in the child, and
    // GetDirectReferenceChildNodes filters by it.
    if (iFather) iFather->m_Children.push_back({CATBaseUnknown_var(static_cast<CATIProduct*>(pFake)), iBomType, ""});
    return pFake;
  }

  CATUnicodeString m_usPath;      // the instance-name path ("": the instance name)
  CATUnicodeString m_usBehavior;  // "SkipNode", "IgnoreNode" or "" (none)
  bool m_bFatherError = false;    // the father request fails with an error
  // The three counters grow when their call succeeds. Tests compare exact values, so a service
  // that makes a call twice is noticed as well as one that leaves it out.
  int m_iInvalidations = 0;
  int m_iRedraws = 0;
  int m_iOriginalNameSets = 0;

  // KDNIPsnNode
  HRESULT GetFatherProduct(CATIProduct_var* pspIProductOnFatherNode, CATBoolean bConsiderNodeBehavior,
                           CATBoolean bReturnReference) override {
    // Checked first, and returned as an error with a message. The E_FAIL below means "no father";
    // callers have to tell the two apart, and the tests check that this one is passed on.
    if (m_bFatherError) return KDNErrorUtil::AssertionFailedReturn("behavior is IgnoreNode or SkipNode", __FILE__, __LINE__);
    PsnNavFake* pFather = static_cast<PsnNavFake*>(m_pFather);
    // Climbs past each father with a behavior, whichever it is. With C under B under A and B set
    // to SkipNode, the request on C answers A. If the climb runs off the top, pFather is null and
    // the answer is the same as for a node without a father.
    while (bConsiderNodeBehavior && pFather && pFather->m_usBehavior.GetLengthInChar() > 0)
      pFather = static_cast<PsnNavFake*>(pFather->m_pFather);
    // The output stays as the caller passed it when there is no father to give.
    if (!pspIProductOnFatherNode || !pFather) return E_FAIL;
    *pspIProductOnFatherNode = static_cast<CATIProduct*>(pFather);
    return S_OK;
  }
  HRESULT GetCatiaPartNumber(CATUnicodeString* pusPartNumber, CATBoolean) override {
    return Answer("GetCatiaPartNumber", pusPartNumber, m_usPartNumber);
  }
  HRESULT GetInstanceName(CATUnicodeString* pusPath, CATUnicodeString* pusName, CATBoolean* pbComposed,
                          CATIProduct_var*) override {
    // A reference has no instance name, so the request fails for it just as it does when a test
    // asks for the failure through m_Fail.
    if (m_bIsReference || Fails("GetInstanceName")) return E_FAIL;
    // Without a path set by the test, path and name are equal and the name counts as not composed.
    // With the path "Sub.1!SUB:Direct.1" and the name "Direct.1" the two differ, and pbComposed
    // becomes TRUE.
    const CATUnicodeString usPath = m_usPath.GetLengthInChar() > 0 ? m_usPath : m_usInstanceName;
    if (pusPath) *pusPath = usPath;
    if (pusName) *pusName = m_usInstanceName;
    if (pbComposed) *pbComposed = usPath != m_usInstanceName ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT NeedsSpecialBehavior(CATBoolean* pbNeeds, CATUnicodeString* pusBehavior) override {
    // Having a behavior text at all is what counts as special, the same test that GetFatherProduct
    // uses to pass a father over.
    if (pbNeeds) *pbNeeds = m_usBehavior.GetLengthInChar() > 0 ? TRUE : FALSE;
    if (pusBehavior) *pusBehavior = m_usBehavior;
    return S_OK;
  }
  HRESULT InvalidateCacheInformation() override {
    // A forced failure is left out of the count, so the counter tells how often the data was
    // really invalidated.
    if (Fails("InvalidateCacheInformation")) return E_FAIL;
    m_iInvalidations++;
    return S_OK;
  }
  HRESULT SetOriginalInstanceName() override {
    m_iOriginalNameSets++;
    return S_OK;
  }
  HRESULT GetDirectReferenceChildNodes(CATListValCATBaseUnknown_var* pNodes, const KDNBomType& WantedBomType,
                                       CATListValCATUnicodeString*, CATBoolean, KDNContextProcess,
                                       CATBoolean) override {
    if (!pNodes) return E_FAIL;
    // Emptied before filling, so entries from an earlier request cannot mix with this answer.
    pNodes->RemoveAll();
    // A wanted type of 3 takes each child; another value takes the children linked with just that
    // type. With Bom.1 linked as 1 and Aux.1 as 2, asking for 2 gives Aux.1. Grandchildren are not
    // visited.
    for (const Child& child : m_Children)
      if (static_cast<int>(WantedBomType) == 3 || child.m_iBomType == static_cast<int>(WantedBomType))
        pNodes->Append(child.m_spProduct);
    return S_OK;
  }
  // KDNILinkToKdn
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString* pusPartNumber, CATBoolean, CATBoolean*) override {
    // The name handed to Answer is the one a test puts into m_Fail to make this request fail; the
    // non-BOM test does so for one child to see it left out.
    return Answer("GetCatiaPartNumberForLink", pusPartNumber, m_usPartNumber);
  }
  // CATIProduct
  HRESULT SetPrdInstanceName(const CATUnicodeString& iName) override {
    // A refused rename leaves the old name in place, which the renaming test relies on when it
    // compares names after an error.
    if (m_bIsReference || Fails("SetPrdInstanceName")) return E_FAIL;
    m_usInstanceName = iName;
    return S_OK;
  }
  // Answers itself whatever context is passed, so a fake tree needs no second set of instances for
  // its parents' contexts.
  CATIProduct_var FindInstance(const CATIProduct_var&) override { return CATIProduct_var(static_cast<CATIProduct*>(this)); }
  // An unloaded reference (m_pLoadable) is bound when the "Default"
  // representation is read; the dirty state is m_bDirty.
  HRESULT IsAssociatedToShape(const CATUnicodeString&, CATPrdRepType, CATBoolean) override {
    // Depends on m_pLoadable alone, which a load does not reset: the representation is still
    // reported after the reference has been bound.
    return m_pLoadable ? S_OK : E_FAIL;
  }
  HRESULT GetShapeRep(CATILinkableObject_var& oShapeRep, const CATUnicodeString& iShapeName, CATPrdRepType iType,
                      CATBoolean iSearch, CATBoolean iLoad) override {
    // A fake without a loadable reference behaves as the base class does; the lines below serve
    // just the instances prepared for a load.
    if (!m_pLoadable) return KDNDumpFakeProduct::GetShapeRep(oShapeRep, iShapeName, iType, iSearch, iLoad);
    // Counted so that a test can tell "bound by one read" from "not read at all". The effect of
    // the load is the binding in the next line; oShapeRep is not written.
    m_iLoads++;
    m_spReference = static_cast<CATIProduct*>(m_pLoadable);
    return S_OK;
  }
  using KDNDumpFakeProduct::DocumentIsDirty;
  // Overriding one overload hides the others of the same name in C++; the using declaration above
  // keeps those of the base class callable.
  HRESULT DocumentIsDirty(CATBoolean* pbIsDirty) override {
    // An error with its own message instead of a plain E_FAIL, so the test can recognise "document
    // state" when a service passes it on.
    if (Fails("DocumentIsDirty")) return KDNErrorUtil::AssertionFailedReturn("document state", __FILE__, __LINE__);
    *pbIsDirty = m_bDirty ? TRUE : FALSE;
    return S_OK;
  }
  CATBoolean IsMultishapeNode(const CATUnicodeString&) override { return m_bMultishape ? TRUE : FALSE; }
  // Set by a test to stand for a reference that exists but is not loaded yet. The target must
  // outlive this fake's use of it, which the fixture's m_Kept list provides.
  PsnNavFake* m_pLoadable = nullptr;  // not owned
  bool m_bDirty = false;
  // Answered for whatever shape name IsMultishapeNode is asked about.
  bool m_bMultishape = false;
  int m_iLoads = 0;
  // CATIRedrawEvent
  void Redraw() override { m_iRedraws++; }
  int GetRedrawCount() const override { return m_iRedraws; }

 protected:
  CATIProduct_var FatherProduct() const override {
    return m_pFather ? CATIProduct_var(static_cast<CATIProduct*>(m_pFather)) : CATIProduct_var();
  }
  // Gives the whole subtree without the start node, in a list allocated here and handed to the
  // caller. The order is not plain top-down: children are appended in reverse as a block, then the
  // first child is expanded. For P with children A and B, and A1 below A, the list is B, A, A1.
  CATListValCATBaseUnknown_var* AllChildren(const char*) override {
    CATListValCATBaseUnknown_var* pList = new CATListValCATBaseUnknown_var();
    // An explicit stack of plain pointers replaces recursion; the nodes stay alive through the
    // handles in their fathers' m_Children. It relies on the structure being a tree, as a loop in
    // it would not end.
    std::vector<const PsnNavFake*> stack{this};
    while (!stack.empty()) {
      const PsnNavFake* pFake = stack.back();
      stack.pop_back();
      for (auto it = pFake->m_Children.rbegin(); it != pFake->m_Children.rend(); ++it) {
        pList->Append(it->m_spProduct);
        // The children have to be PsnNavFake objects, as those added by NewInst are: the cast
        // gives null for another class, and the next round reads the pointer.
        stack.push_back(dynamic_cast<PsnNavFake*>(it->m_spProduct->GetImpl()));
      }
    }
    return pList;
  }
};
// Makes the fake known to the object modeler as an implementation derived from the base fake.
CATImplementClass(PsnNavFake, Implementation, KDNDumpFakeProduct, CATNull);
// Each interface the services ask for needs its own entry. Without the one for KDNIPsnNode, for
// instance, a conversion such as KDNIPsnNode_var(P(pC)) would not be answered by this class.
CATImplementBOA(CATIProduct, PsnNavFake);
CATImplementBOA(KDNIPsnNode, PsnNavFake);
CATImplementBOA(KDNILinkToKdn, PsnNavFake);
CATImplementBOA(CATILinkableObject, PsnNavFake);
CATImplementBOA(CATIRedrawEvent, PsnNavFake);

namespace psntree_navigation_test {

using kdn_test::Outcome;

// The text form the tests compare: "Bolt" for a reference, "Bolt(Bolt.1)" for an instance. The
// brackets thus show whether a service answered with the instance or with its reference.
std::string PartNumber(const CATBaseUnknown_var& spObject) {
  // The conversion asks the object for CATIProduct, so a null handle and an object that is no
  // product both end as "<null>".
  const CATIProduct_var spIProduct(spObject);
  if (!spIProduct) return "<null>";
  std::string text = kdn_test::Narrow(spIProduct->GetPartNumber());
  CATUnicodeString usName;
  // If the name cannot be read, the part number stands alone and the text looks like that of a
  // reference.
  if (spIProduct->IsReference() != S_OK && SUCCEEDED(spIProduct->GetPrdInstanceName(usName)))
    text += "(" + kdn_test::Narrow(usName) + ")";
  return text;
}

std::string PathText(const CATListValCATBaseUnknown_var& Path) {
  std::string text;
  // CATIA lists count from 1 to Size(). The blank goes before each entry but the first, so an
  // empty list gives an empty text.
  for (int i = 1; i <= Path.Size(); i++) text += (i > 1 ? " " : "") + PartNumber(Path[i]);
  return text;
}

// ---------------------------------------------------------------------------
// Real product structures
// ---------------------------------------------------------------------------

class PsnTreeNavigation : public KDNDocUtilTest {
 protected:
  // Assy (product) holds Bolt.1, an instance of the Bolt part (saved, with
  // its own document as "Default" representation), and Comp.1, a component
  // defined inside Assy.
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    m_BoltPath = ExMapPath("Bolt.CATPart");
    m_AssyPath = ExMapPath("Assy.CATProduct");
    m_pBolt = SavedDoc("Part", m_BoltPath, "Bolt");
    // The part lists its own file as its "Default" representation. This is what loading and the
    // shape-document services look for, and the save that follows puts it into the file.
    EXPECT_EQ(RootOf(m_pBolt)->AddShapeRepresentation(m_BoltPath.c_str(), "Default"), S_OK);
    EXPECT_EQ(CATDocumentServices::Save(*m_pBolt), S_OK);
    m_pAssy = SavedDoc("Product", m_AssyPath, "Assy");
    // Bolt is added before Comp, and ReopenWithUnloadedBolt counts on that order when it takes the
    // first child.
    m_spBoltInAssy = RootOf(m_pAssy)->AddProduct(RootOf(m_pBolt));
    // Given a part number instead of a product, AddProduct makes a new component inside Assy, so
    // its reference has no document of its own.
    m_spCompInAssy = RootOf(m_pAssy)->AddProduct(CATUnicodeString("Comp"));
    // Saved after both children are in place: the reopening tests read the structure back from
    // this file.
    EXPECT_EQ(CATDocumentServices::Save(*m_pAssy), S_OK);
  }
  // Assy read again while Bolt's file is away: its instance has no reference.
  // With bBringBack the file is back afterwards (loadable), else it stays
  // away (a broken link).
  CATIProduct_var ReopenWithUnloadedBolt(bool bBringBack) {
    // These handles point into Assy and are let go before the document is removed. After this call
    // a test works with the returned instance and m_pAssy; the two handles stay null and m_pBolt
    // no longer stands for a document in the session.
    m_spBoltInAssy = NULL_var;
    m_spCompInAssy = NULL_var;
    // Both documents have to leave the session. If Bolt stayed, opening Assy could bind the
    // instance to the copy in memory, and nothing would be left to load.
    EXPECT_EQ(CATDocumentServices::Remove(*m_pAssy), S_OK);
    EXPECT_EQ(CATDocumentServices::Remove(*m_pBolt), S_OK);
    // Moved away before Assy is opened, so the link cannot be resolved during the reading. Moving
    // it back afterwards does not bind the instance by itself; that takes a request to load.
    std::filesystem::rename(m_BoltPath, m_BoltPath + ".away");
    EXPECT_EQ(CATDocumentServices::Open(m_AssyPath.c_str(), m_pAssy), S_OK);
    if (bBringBack) std::filesystem::rename(m_BoltPath + ".away", m_BoltPath);
    CATListValCATBaseUnknown_var* pChildren = RootOf(m_pAssy)->GetChildren("CATIProduct");
    // The first child is Bolt.1. Should Assy come back without children, the result is null, and
    // the tests stop at their ASSERT_TRUE on the instance.
    CATIProduct_var spInstance = pChildren && pChildren->Size() > 0 ? CATIProduct_var((*pChildren)[1]) : NULL_var;
    // The list from GetChildren belongs to the caller. The instance survives its deletion because
    // spInstance holds a reference of its own.
    delete pChildren;
    return spInstance;
  }
  // Asks the session and does not open the file, so the check itself cannot cause the load that a
  // test wants to rule out.
  static bool InSession(const std::string& iPath) {
    CATDocument* pDocument = nullptr;
    return SUCCEEDED(CATDocumentServices::GetDocumentInSession(iPath.c_str(), pDocument)) && pDocument;
  }

  std::string m_BoltPath, m_AssyPath;
  CATDocument* m_pBolt = nullptr;
  CATDocument* m_pAssy = nullptr;
  // The instance Bolt.1, not the part: its reference is the root product of m_pBolt.
  CATIProduct_var m_spBoltInAssy;
  CATIProduct_var m_spCompInAssy;
};

TEST_F(PsnTreeNavigation, AReferenceAndALoadedInstanceGiveTheirReferenceWhateverTheFlags) {
  // The numbers 0 to 7 run through the eight combinations of the three load flags, one bit for
  // each. For 5 the call gets 1, 0 and 4; a flag counts as set when it is not zero, not just when
  // it equals 1.
  for (unsigned char flags = 0; flags < 8; flags++) {
    SCOPED_TRACE(static_cast<int>(flags));
    CATIProduct_var spReference;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetReferencePsnNode(RootOf(m_pBolt), &spReference, flags & 1, flags & 2,
                                                          flags & 4)),
              "ok");
    EXPECT_EQ(PartNumber(spReference), "Bolt");
    // Cleared so that the answer for the instance cannot be the one left over from the reference
    // above.
    spReference = NULL_var;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetReferencePsnNode(m_spBoltInAssy, &spReference, flags & 1, flags & 2,
                                                          flags & 4)),
              "ok");
    EXPECT_EQ(PartNumber(spReference), "Bolt");
    // The service has to step from the instance to the part itself; the part number alone would be
    // the same for both.
    EXPECT_EQ(spReference->IsReference(), S_OK);
  }
  CATIProduct_var spReference;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetReferencePsnNode(NULL_var, &spReference, 0, 0, 0)),
            "NoInterfaceERR_1002 spIProduct");
  // The cast picks the overload. There is also one that takes a KDNIPsnNode_var pointer, so a bare
  // nullptr would not say which is meant.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetReferencePsnNode(m_spBoltInAssy, (CATIProduct_var*)nullptr, 0, 0, 0)),
            kdn_test::kAssertionFailed + "pspIProductOnReference != NULL");
}

// Goes from requests that must leave the file unread to the one that reads it, on a single
// instance. The order matters: once the reference is bound, the earlier requests would succeed
// too.
TEST_F(PsnTreeNavigation, AnUnloadedReferenceIsLoadedOnlyWhenAskedAndTheOutputIsNullOnFailure) {
  const CATIProduct_var spInstance = ReopenWithUnloadedBolt(true);
  ASSERT_TRUE(!!spInstance);
  // If Bolt were in the session already, the requests below would prove nothing about loading, so
  // the test stops here.
  ASSERT_FALSE(InSession(m_BoltPath));

  // Not asked: a plain failure, a null output (not the caller's old handle).
  CATIProduct_var spReference = RootOf(m_pAssy);
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetReferencePsnNode(spInstance, &spReference, FALSE, FALSE, FALSE)), "fail");
  EXPECT_TRUE(!spReference);
  // The failure alone would not show that the file was left unread, so the session is checked as
  // well.
  EXPECT_FALSE(InSession(m_BoltPath));
  // The product-data form turns "not loaded" into an error.
  KDNIPsnNode_var spIPsnNodeOnReference;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetReferencePsnNode(KDNIPsnNode_var(spInstance), &spIPsnNodeOnReference, FALSE,
                                                        FALSE, FALSE)),
            "HResultFailedERR_1001 GetReferencePsnNode");
  // The document type of the reference is not had without loading.
  CATUnicodeString usType = "old";
  // The failed request also empties the text: "old" must not survive as if it were an answer.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetDocumentTypeFromPsnNode(spInstance, &usType, TRUE, FALSE)), "fail");
  EXPECT_EQ(kdn_test::Narrow(usType), "");
  // The file lookup names the linked file all the same, without reading it.
  CATUnicodeString usFileName = "old";
  usType = "old";
  EXPECT_EQ(Outcome(KDNFileUtil::GetReferenceFileName(spInstance, &usFileName, &usType)), "ok");
  EXPECT_EQ(kdn_test::Narrow(usFileName) + "|" + kdn_test::Narrow(usType), "Bolt.CATPart|CATPart");
  // Still unread after the four requests so far, including the lookup that did name the file.
  EXPECT_FALSE(InSession(m_BoltPath));

  // Asked: the "Default" representation is read and the reference bound.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetReferencePsnNode(spInstance, &spReference, TRUE, FALSE, FALSE)), "ok");
  EXPECT_EQ(PartNumber(spReference), "Bolt");
  EXPECT_TRUE(InSession(m_BoltPath));
  // The same request that failed above now answers, without a load flag of its own, because the
  // reference has been bound.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetDocumentTypeFromPsnNode(spInstance, &usType, TRUE, FALSE)), "ok");
  EXPECT_EQ(kdn_test::Narrow(usType), "CATPart");
}

TEST_F(PsnTreeNavigation, ABrokenLinkFailsPlainlyWhenLoadingAndIsAnErrorWhenTheDefaultShapeMustLoad) {
  // With false the file stays away, so even a request that may load cannot succeed.
  const CATIProduct_var spInstance = ReopenWithUnloadedBolt(false);
  ASSERT_TRUE(!!spInstance);
  CATIProduct_var spReference = RootOf(m_pAssy);
  // Loading was asked for and could not be done, yet this is the plain failure, without a message.
  // The handle was preset to the root of Assy, so the null check after it shows that the service
  // cleared it.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetReferencePsnNode(spInstance, &spReference, TRUE, FALSE, FALSE)), "fail");
  EXPECT_TRUE(!spReference);
  // A link to a missing file has no "Default" representation at all.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetReferencePsnNode(spInstance, &spReference, FALSE, FALSE, TRUE)),
            "HResultFailedERR_1001 spIProduct->IsAssociatedToShape");
  // So the file lookup types it as a broken link, with no file name.
  CATUnicodeString usFileName = "old", usFileType = "old";
  EXPECT_EQ(Outcome(KDNFileUtil::GetReferenceFileName(spInstance, &usFileName, &usFileType)), "ok");
  EXPECT_EQ(kdn_test::Narrow(usFileName), "");
  EXPECT_EQ(kdn_test::Narrow(usFileType), "BrokenLink");
  // Preset to a valid document so that the nullptr expected below must have been written by the
  // service.
  CATDocument* pDocument = m_pAssy;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spInstance, &pDocument, TRUE, TRUE)), "fail");
  EXPECT_EQ(pDocument, nullptr);
  // Without the reference option the document is the one that holds the
  // instance.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spInstance, &pDocument, FALSE, FALSE)), "ok");
  EXPECT_EQ(pDocument, m_pAssy);
}

TEST_F(PsnTreeNavigation, ShapeDocumentsEditorsAndTheInstanceInItsParentsContext) {
  CATDocument* pDocument = nullptr;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetShapeRepDocumentPtrFromPsnNode(m_spBoltInAssy, &pDocument, TRUE)), "ok");
  EXPECT_EQ(pDocument, m_pBolt);
  // The component has no "Default" representation: the user's warning.
  std::string usFirst;
  // The result is kept here instead of going through Outcome, as just the message key is compared.
  // ForgetError drops the error afterwards.
  const HRESULT hr = KDNPsnTreeUtil::GetShapeRepDocumentPtrFromPsnNode(m_spCompInAssy, &pDocument, TRUE);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.PsnNodeHasNoShapeRep_1051");
  kdn_test::ForgetError(hr);

  CATFrmEditor* pFrmEditor = nullptr;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetFrmEditorPtrFromPsnNode(m_spBoltInAssy, nullptr)),
            kdn_test::kAssertionFailed + "ppFrmEditor != NULL");
  EXPECT_EQ(pFrmEditor, nullptr);

  CATIProduct_var spInContext;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetInstanceInParentContext(m_spBoltInAssy, &spInContext)), "ok");
  // Compared by implementation object: two handles may hold different interface pointers of the
  // same object, which would make a comparison of the handles unreliable.
  EXPECT_EQ(spInContext->GetImpl(), m_spBoltInAssy->GetImpl());
  // The root of Assy has no parent to be seen in. The service treats that as an error, not as a
  // plain failure.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetInstanceInParentContext(RootOf(m_pAssy), &spInContext)),
            kdn_test::kAssertionFailed + "hr == E_FAIL");
}

TEST_F(PsnTreeNavigation, TheProductInTheSameDocumentIsAReferenceDefinedThere) {
  // A second component with the part number Comp makes the search ambiguous; the end of the test
  // checks which of the two is answered.
  const CATIProduct_var spSecondComp = RootOf(m_pAssy)->AddProduct(CATUnicodeString("Comp"));
  ASSERT_TRUE(!!spSecondComp);
  struct Row {
    const char* partNumber;
    std::string expected;
  } rows[] = {
      {"Assy", "Assy"},     // the root
      {"Comp", "Comp"},     // the first of two components of that part number
      {"Bolt", "<null>"},   // only an instance carries it: its reference is another document's
      {"None", "<null>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.partNumber);
    // The search begins at an instance below the root and still finds Assy itself, so it covers
    // the document and not just the part of the tree under the start node.
    const CATIProduct_var spFound = KDNPsnTreeUtil::GetProductInSameDoc(m_spBoltInAssy, row.partNumber);
    EXPECT_EQ(PartNumber(spFound), row.expected);
    if (!!spFound) EXPECT_EQ(spFound->IsReference(), S_OK);
  }
  const CATIProduct_var spFirst = KDNPsnTreeUtil::GetProductInSameDoc(RootOf(m_pAssy), "Comp");
  // The answer is the reference behind the component from SetUp, not the one added in this test.
  EXPECT_EQ(spFirst->GetImpl(), m_spCompInAssy->GetReferenceProduct()->GetImpl());
  EXPECT_TRUE(!KDNPsnTreeUtil::GetProductInSameDoc(NULL_var, "Assy"));
}

TEST_F(PsnTreeNavigation, NodeKindsFromTheShapeDocumentAndTheDocumentsOfFatherAndReference) {
  struct Row {
    CATIProduct_var product;
    const char* type;
    unsigned char expected;
  } rows[] = {
      {m_spBoltInAssy, "CATPart", TRUE},
      {m_spBoltInAssy, "catpart", FALSE},  // exact
      {m_spBoltInAssy, "cgr", FALSE},
      {m_spCompInAssy, "CATPart", FALSE},  // no "Default" representation: FALSE, success
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    // 7 is neither TRUE nor FALSE, so a flag the service forgot to write shows up in the
    // comparison. The other tests preset their flags in the same way.
    unsigned char bIsShapeNode = 7;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::IsShapeNode(row.product, row.type, &bIsShapeNode)), "ok");
    EXPECT_EQ(bIsShapeNode, row.expected);
  }
  unsigned char bFlag = 7;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::IsCgrNode(m_spBoltInAssy, &bFlag)), "ok");
  EXPECT_EQ(bFlag, FALSE);
  // A generic type the server did not configure answers FALSE, whatever the
  // product.
  const CATUnicodeString usSaved = usGENERICSHAPE_3;
  usGENERICSHAPE_3 = CATUnicodeString();
  bFlag = 7;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::IsGenericShape3Node(m_spBoltInAssy, &bFlag)), "ok");
  EXPECT_EQ(bFlag, FALSE);
  // With the type set to that of Bolt, the same instance that gave FALSE now gives TRUE: the
  // answer follows the configured value.
  usGENERICSHAPE_3 = "CATPart";
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::IsGenericShape3Node(m_spBoltInAssy, &bFlag)), "ok");
  EXPECT_EQ(bFlag, TRUE);
  usGENERICSHAPE_3 = usSaved;

  // The root has no father to be embedded in, Comp.1 has its reference inside Assy, and Bolt.1 has
  // its reference in the document of the part.
  struct EmbeddedRow {
    CATIProduct_var product;
    unsigned char expected;
  } embedded[] = {{RootOf(m_pAssy), FALSE}, {m_spCompInAssy, TRUE}, {m_spBoltInAssy, FALSE}};
  for (const EmbeddedRow& row : embedded) {
    bFlag = 7;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::IsEmbeddedComponentNode(row.product, &bFlag)), "ok");
    EXPECT_EQ(bFlag, row.expected) << PartNumber(row.product);
  }
}

TEST_F(PsnTreeNavigation, ActivationSwitchesTheActiveRepresentationOnly) {
  const CATIProduct_var spBolt = RootOf(m_pBolt);
  // The active representation is read through a separate interface of the same instance, so the
  // result is not judged by the service that set it.
  const CATIProductInSession_var spInSession(m_spBoltInAssy);
  ASSERT_TRUE(!!spInSession);
  // An empty name stands for "nothing active", which is what deactivation has to produce.
  auto Active = [&]() {
    CATUnicodeString usName;
    EXPECT_EQ(spInSession->GetActiveShapeName(usName), S_OK);
    return kdn_test::Narrow(usName);
  };
  EXPECT_EQ(Active(), "Default");
  CATIProduct_var spProduct = m_spBoltInAssy;
  // Already active: nothing to do.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetActivateFlag(TRUE, &spProduct)), "ok");
  EXPECT_EQ(Active(), "Default");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetActivateFlag(FALSE, &spProduct)), "ok");
  EXPECT_EQ(Active(), "");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetActivateFlag(TRUE, &spProduct)), "ok");
  EXPECT_EQ(Active(), "Default");

  // Representations without a default name: activation fails plainly and
  // changes nothing.
  EXPECT_EQ(RootOf(m_pBolt)->AddShapeRepresentation(m_BoltPath.c_str(), "Alt"), S_OK);
  // "Alt" was added first, so the product still has a representation afterwards, just none with a
  // default name. That is a different case from the component below, which has none and gives a
  // success.
  EXPECT_EQ(spInSession->RemoveShapeRep("Default", MfDefault3DRep, TRUE), S_OK);
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetActivateFlag(TRUE, &spProduct)), "fail");
  EXPECT_EQ(Active(), "");
  // No representation at all: nothing to activate.
  CATIProduct_var spComp = m_spCompInAssy;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetActivateFlag(TRUE, &spComp)), "ok");
  CATIProduct_var spNull;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetActivateFlag(TRUE, &spNull)), "NoInterfaceERR_1002 spIProduct");
}

// ---------------------------------------------------------------------------
// Product fakes
// ---------------------------------------------------------------------------

class PsnTreeFakes : public KDNDocUtilTest {
 protected:
  // Takes over the reference from the creation. The handle must be stored before Release: in the
  // other order the count would reach zero and the fake would be destroyed. The returned plain
  // pointer is valid as long as the fixture holds m_Kept.
  PsnNavFake* Keep(PsnNavFake* pFake) {
    m_Kept.emplace_back(static_cast<CATIProduct*>(pFake));
    pFake->Release();
    return pFake;
  }
  PsnNavFake* Ref(const char* iPartNumber, const char* iType = "CATProduct") {
    return Keep(PsnNavFake::NewRef(iPartNumber, iType));
  }
  // As for Ref, but the fake is also added to its father's children, so calling this for the side
  // effect alone is enough to build a tree.
  PsnNavFake* Inst(const char* iName, PsnNavFake* iReference, PsnNavFake* iFather, int iBomType = 1) {
    return Keep(PsnNavFake::NewInst(iName, iReference, iFather, iBomType));
  }
  // Wraps a fake in the handle type the services take; the handle adds its own reference for as
  // long as it lives.
  static CATIProduct_var P(PsnNavFake* pFake) { return CATIProduct_var(static_cast<CATIProduct*>(pFake)); }
  // Holds each fake until the fixture is destroyed. Children know their fathers by plain pointer,
  // so no node may go while others still point to it.
  std::vector<CATBaseUnknown_var> m_Kept;
};

TEST_F(PsnTreeFakes, TheRootThePathAndTheStopNode) {
  // Root > A > B > C, each an instance under the one before.
  PsnNavFake* pRoot = Ref("ROOT");
  PsnNavFake* pA = Inst("A.1", Ref("A"), pRoot);
  PsnNavFake* pB = Inst("B.1", Ref("B"), pA);
  PsnNavFake* pC = Inst("C.1", Ref("C"), pB);
  // The largest unsigned value, which no tree here comes near: in effect no limit on the climb.
  const unsigned int kAll = ~0u;
  struct Row {
    const char* name;
    PsnNavFake* start;
    unsigned char reverse;
    // The node at which the climb should end. It is compared with the fathers reached, not with
    // the start: looking for C from C runs on to ROOT and reports "not found".
    PsnNavFake* find;
    // How many fathers may be climbed. From C, 0 stays at C and 1 ends at B, and the node where
    // the climb ends is then given as the root.
    unsigned int levels;
    std::string root, path, found;
  } rows[] = {
      {"root itself", pRoot, 0, nullptr, kAll, "ROOT", "ROOT", "0"},
      {"to the top", pC, 0, nullptr, kAll, "ROOT", "C(C.1) B(B.1) A(A.1) ROOT", "0"},
      {"reverse", pC, 1, nullptr, kAll, "ROOT", "ROOT A(A.1) B(B.1) C(C.1)", "0"},
      {"no level", pC, 0, nullptr, 0, "C(C.1)", "C(C.1)", "0"},
      {"one level", pC, 0, nullptr, 1, "B(B.1)", "C(C.1) B(B.1)", "0"},
      {"the start is never met", pC, 0, pC, kAll, "ROOT", "C(C.1) B(B.1) A(A.1) ROOT", "0"},
      {"an ancestor stops the climb", pC, 0, pA, kAll, "A(A.1)", "C(C.1) B(B.1) A(A.1)", "1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CATIProduct_var spRoot;
    CATListValCATBaseUnknown_var Path;
    unsigned char bFound = 7;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetPsnRootNode(P(row.start), &spRoot, &Path, row.reverse,
                                                     row.find ? P(row.find) : NULL_var, &bFound, row.levels)),
              "ok");
    EXPECT_EQ(PartNumber(spRoot), row.root);
    EXPECT_EQ(PathText(Path), row.path);
    // Turned into digits because an unsigned char would be printed as a character, and 7 is not a
    // readable one.
    EXPECT_EQ(std::to_string(bFound), row.found);
  }
  // Fathers of special behaviour are passed over.
  pB->m_usBehavior = usSKIP_NODE;
  CATListValCATBaseUnknown_var Path;
  CATIProduct_var spRoot;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetPsnRootNode(P(pC), &spRoot, &Path, FALSE, NULL_var, nullptr, kAll)), "ok");
  EXPECT_EQ(PathText(Path), "C(C.1) A(A.1) ROOT");
  // A father request that fails with an error (a misconfigured special
  // father) is handed on, not taken for the root.
  pA->m_bFatherError = true;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetPsnRootNode(P(pC), &spRoot, &Path, FALSE, NULL_var, nullptr, kAll)),
            kdn_test::kAssertionFailed + "behavior is IgnoreNode or SkipNode");
}

TEST_F(PsnTreeFakes, AnUnloadedReferenceIsLoadedWhenAskedOrWhenItsDocumentIsDirty) {
  struct Row {
    const char* name;
    // The first flag loads without condition, the second only when the document is dirty. The "no
    // flag" row has a dirty document, to show that being dirty is not enough by itself.
    unsigned char load, ifDirty;
    bool dirty;
    const char* fail;
    std::string outcome;
    bool bound;
  } rows[] = {
      {"no flag", 0, 0, true, "", "fail", false},
      {"load", 1, 0, false, "", "ok", true},
      {"load if dirty, clean", 0, 1, false, "", "fail", false},
      {"load if dirty, dirty", 0, 1, true, "", "ok", true},
      {"the dirty state cannot be told", 0, 1, true, "DocumentIsDirty",
       kdn_test::kAssertionFailed + "document state", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // New fakes for each row, since a bound reference, a load count or a forced failure would
    // otherwise carry over.
    PsnNavFake* pRoot = Ref("ROOT");
    PsnNavFake* pBolt = Ref("BOLT", "CATPart");
    PsnNavFake* pInstance = Inst("Bolt.1", nullptr, pRoot);
    pInstance->m_pLoadable = pBolt;
    pInstance->m_bDirty = row.dirty;
    if (*row.fail) pInstance->m_Fail.insert(row.fail);
    CATIProduct_var spReference;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetReferencePsnNode(P(pInstance), &spReference, row.load, row.ifDirty, FALSE)),
              row.outcome);
    // One read for the rows that bind, none for the others, so an unwanted load is caught even if
    // its result is not given out.
    EXPECT_EQ(pInstance->m_iLoads, row.bound ? 1 : 0);
    EXPECT_EQ(!!spReference, row.bound);
    if (row.bound) EXPECT_EQ(PartNumber(spReference), "BOLT");
  }
}

// The root product of a CATPart: a CATPart with no father, fathers of
// special behaviour passed over; the node type is read whatever the father.
TEST_F(PsnTreeFakes, OnlyAFatherlessCatPartIsTheRootOfACatPart) {
  PsnNavFake* pPart = Ref("PART", "CATPart");
  PsnNavFake* pAssy = Ref("ASSY");
  PsnNavFake* pBoltInAssy = Inst("Bolt.1", Ref("BOLT", "CATPart"), pAssy);
  PsnNavFake* pSkipped = Ref("SKIPPED");
  // Nut.1 has SKIPPED as its father, and SKIPPED has none above it. The father request therefore
  // runs off the top and fails plainly, which makes Nut.1 count as fatherless.
  pSkipped->m_usBehavior = usSKIP_NODE;
  PsnNavFake* pNutBelowSkipped = Inst("Nut.1", Ref("NUT", "CATPart"), pSkipped);
  struct Row {
    const char* name;
    PsnNavFake* node;
    unsigned char expected;
  } rows[] = {
      {"a CATPart alone", pPart, TRUE},
      {"a product alone", pAssy, FALSE},
      {"a CATPart below a product", pBoltInAssy, FALSE},
      {"a CATPart whose only father is passed over", pNutBelowSkipped, TRUE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    unsigned char bIsRoot = 7;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::IsRootCatPartNode(P(row.node), &bIsRoot)), "ok");
    EXPECT_EQ(bIsRoot, row.expected);
  }
  // The node type is needed for the answer, so failing to read it is an error and not a FALSE.
  pPart->m_Fail.insert("GetPsnNodeType");
  unsigned char bIsRoot = 7;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::IsRootCatPartNode(P(pPart), &bIsRoot)),
            "HResultFailedERR_1001 spIPsnNode->GetPsnNodeType");
  EXPECT_EQ(bIsRoot, 7) << "written only with the answer";
  // A father request that fails with an error (a misconfigured special
  // father) is handed on, not taken for "no father".
  pPart->m_Fail.erase("GetPsnNodeType");
  pBoltInAssy->m_bFatherError = true;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::IsRootCatPartNode(P(pBoltInAssy), &bIsRoot)),
            kdn_test::kAssertionFailed + "behavior is IgnoreNode or SkipNode");
  EXPECT_EQ(bIsRoot, 7);
}

// An embedded component is one whose reference lives in its father's
// document; below a father whose reference cannot be reached (a broken link)
// a child counts as embedded, and a reference in no document never does.
TEST_F(PsnTreeFakes, EmbeddedComponentsByTheDocumentsOfReferenceAndFather) {
  CATDocument* pAssyDoc = NewDoc("Product", "ASSY");
  CATDocument* pBoltDoc = NewDoc("Part", "BOLT");
  PsnNavFake* pAssy = Ref("ASSY");
  // The answer depends on which document the reference and the father belong to, so the fakes are
  // given real documents. Comp shares that of Assy, Bolt has its own, and NUT is left without one.
  pAssy->m_pDocument = pAssyDoc;
  PsnNavFake* pBolt = Ref("BOLT", "CATPart");
  pBolt->m_pDocument = pBoltDoc;
  PsnNavFake* pComp = Ref("COMP");
  pComp->m_pDocument = pAssyDoc;
  // Without a reference this father cannot name a document. Bolt.2 below it counts as embedded,
  // although the same part below Assy does not.
  PsnNavFake* pBrokenSub = Inst("Sub.1", nullptr, pAssy);
  struct Row {
    const char* name;
    PsnNavFake* node;
    unsigned char expected;
  } rows[] = {
      {"a root", pAssy, FALSE},
      {"a reference in its own document", Inst("Bolt.1", pBolt, pAssy), FALSE},
      {"a reference in the father's document", Inst("Comp.1", pComp, pAssy), TRUE},
      {"a reference in no document", Inst("Nut.1", Ref("NUT", "CATPart"), pAssy), FALSE},
      {"below a father whose reference is not loaded", Inst("Bolt.2", pBolt, pBrokenSub), TRUE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    unsigned char bIsEmbedded = 7;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::IsEmbeddedComponentNode(P(row.node), &bIsEmbedded)), "ok");
    EXPECT_EQ(bIsEmbedded, row.expected);
  }
}

// Standard parts and template files are restricted: only their
// administrators may update them (standard parts only where their files are
// downloaded), and the user hears why only when the document was changed in
// this session. A multishape node is free where the session grants the
// multishape permissions.
TEST_F(PsnTreeFakes, RestrictedNodesFollowTheUsersRightsAndTellOnlyAChangedDocument) {
  const KDNIPdmObjNode_var spStandardPart = KDNDocUtilTestNode("SP1", "Part", {{"KdnIsStandardPart", "true"}});
  const KDNIPdmObjNode_var spTemplate = KDNDocUtilTestNode("TF1", "CAD", {{"KdnIsTemplateFile", "true"}});
  const KDNIPdmObjNode_var spPlain = KDNDocUtilTestNode("PL1", "Part");
  CATDocument* pDocument = SavedDoc("Part", ExMapPath("STD.CATPart"), "STD");
  ASSERT_NE(pDocument, nullptr);
  // A copy of the schema before the rows change it. The rows start from it, so the download
  // setting of one row does not reach the next.
  const kdn_current_schema_test::SchemaXml BaseSchema = m_SchemaXml;
  const auto kStandard = KDN_RESTRICTED_ACCESS_STANDARD_PART;
  const auto kTemplate = KDN_RESTRICTED_ACCESS_TEMPLATE_FILE;
  struct Row {
    const char* name;
    KDNIPdmObjNode_var node;  // the linked structure node (null: none)
    KDNRestrictedAccessNodeType kind;
    // The right must fit the kind of node: an administrator of standard parts is still refused for
    // a template file.
    const char* admin;     // the session attribute that makes the user an administrator ("": none)
    bool download;         // standard-part files are downloaded
    bool changed;          // the document was changed in this session
    bool multishape;       // a multishape node of a session with multishape permissions
    // Two separate answers. An administrator gets TRUE and TRUE, as the node stays restricted
    // while the update is allowed; a node that is not restricted gives FALSE and TRUE.
    unsigned char restricted, possible;
    const char* warning;   // the warning told ("": none)
  } rows[] = {
      {"not linked", NULL_var, kStandard, "", true, true, false, FALSE, TRUE, ""},
      {"no standard part", spPlain, kStandard, "", true, true, false, FALSE, TRUE, ""},
      {"a standard part asked for a template file", spStandardPart, kTemplate, "", true, true, false, FALSE, TRUE,
       ""},
      {"standard part, no administrator, unchanged", spStandardPart, kStandard, "", true, false, false, TRUE, FALSE,
       ""},
      {"standard part, no administrator, changed", spStandardPart, kStandard, "", true, true, false, TRUE, FALSE,
       "You may not administer standard parts."},
      {"standard part, administrator, downloaded", spStandardPart, kStandard, "UserIsStandardPartAdmin", true, true,
       false, TRUE, TRUE, ""},
      {"standard part, administrator, not downloaded, changed", spStandardPart, kStandard,
       "UserIsStandardPartAdmin", false, true, false, TRUE, FALSE, "Standard parts are not downloaded."},
      {"standard part, administrator, not downloaded, unchanged", spStandardPart, kStandard,
       "UserIsStandardPartAdmin", false, false, false, TRUE, FALSE, ""},
      {"template file, a standard-part administrator only, changed", spTemplate, kTemplate, "UserIsStandardPartAdmin", true, true,
       false, TRUE, FALSE, "You may not administer template files."},
      {"template file, administrator", spTemplate, kTemplate, "UserIsTemplateFileAdmin", true, true, false, TRUE,
       TRUE, ""},
      {"a multishape standard part with multishape permissions", spStandardPart, kStandard, "", true, true, true,
       FALSE, TRUE, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    m_SchemaXml = BaseSchema;
    // Added before InstallSchema, which has to see the finished text of this row.
    if (!row.download) m_SchemaXml.Add("<standardPartFiles download=\"false\" localDir=\"" + m_ExMap.string() + "\"/>");
    InstallSchema();
    KDNSessionAttrs Session;
    if (*row.admin) Session.push_back({row.admin, "true"});
    // Both attributes are set together: one turns multishape on, the other grants the permissions.
    // The node itself must also say that it is a multishape node, through m_bMultishape.
    if (row.multishape) {
      Session.push_back({"UseMultishape", "true"});
      Session.push_back({"MultishapeSpecialPermissions", "true"});
    }
    ASSERT_EQ(S_OK, KDNStoreSession(Session));
    PsnNavFake* pStd = Ref("STD", "CATPart");
    pStd->m_pDocument = pDocument;
    pStd->m_spLinkedPdmNode = row.node;
    pStd->m_bMultishape = row.multishape;
    pDocument->SetDirty(row.changed ? TRUE : FALSE);
    CATListValCATUnicodeString Errors, Warnings, Infos;
    // Read once before the call, so that messages from earlier steps are not taken for those of
    // this row.
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);

    unsigned char bRestricted = 7, bPossible = 7;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::IsRestrictedAccessNode(P(pStd), row.kind, &bRestricted, &bPossible)), "ok");
    EXPECT_EQ(bRestricted, row.restricted);
    EXPECT_EQ(bPossible, row.possible);
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    const std::vector<std::string> Told = kdn_test::Strings(Warnings);
    // Compared as a whole list: a warning told twice fails the row just as a missing one does.
    EXPECT_EQ(Told, *row.warning ? std::vector<std::string>{row.warning} : std::vector<std::string>{});
    EXPECT_EQ(Errors.Size() + Infos.Size(), 0);
    // Removes the administrator and multishape rights so that they do not stay on for the next
    // row.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  }
  // The document is shared by the rows and was last marked by one of them; it is left unchanged
  // for whatever follows.
  pDocument->SetDirty(FALSE);
  unsigned char bRestricted = 7, bPossible = 7;
  PsnNavFake* pBare = Ref("BARE");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::IsRestrictedAccessNode(P(pBare), kStandard, nullptr, &bPossible)),
            kdn_test::kAssertionFailed + "pbIsRestrictedAccessNode != NULL");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::IsRestrictedAccessNode(P(pBare), kStandard, &bRestricted, nullptr)),
            kdn_test::kAssertionFailed + "pbUpdatePossible != NULL");
}

TEST_F(PsnTreeFakes, TheFittingNodeIsTheStartOrTheNearestFatherOfThePartNumber) {
  PsnNavFake* pRoot = Ref("ROOT");
  PsnNavFake* pA = Inst("A.1", Ref("A"), pRoot);
  PsnNavFake* pC = Inst("C.1", Ref("C"), pA);
  KDNIPsnNode_var spFound;
  // The start node is tried first and given back as the instance it is, "C(C.1)", not as its
  // reference.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetFittingPathToRootNode(KDNIPsnNode_var(P(pC)), "C", &spFound, FALSE)), "ok");
  EXPECT_EQ(PartNumber(spFound), "C(C.1)");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetFittingPathToRootNode(KDNIPsnNode_var(P(pC)), "ROOT", &spFound, FALSE)), "ok");
  EXPECT_EQ(PartNumber(spFound), "ROOT");
  // Cleared because the last hit was ROOT; otherwise the null check after the failed search would
  // see that old node.
  spFound = NULL_var;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetFittingPathToRootNode(KDNIPsnNode_var(P(pC)), "X", &spFound, FALSE)), "fail");
  EXPECT_TRUE(!spFound);
  // An empty part number is an error in the call, not a search without a hit, so it differs from
  // the plain failure for "X".
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetFittingPathToRootNode(KDNIPsnNode_var(P(pC)), "", &spFound, FALSE)),
            kdn_test::kAssertionFailed + "usCatiaPartNumberToFind.GetLengthInChar() > 0");
}

// The tree puts one name at each place a search might reach: a direct child, a child below a
// SkipNode, one below an IgnoreNode and one below an ordinary node.
TEST_F(PsnTreeFakes, NamesInUseAmongChildrenAndChildrenOfSkipNodes) {
  PsnNavFake* pParent = Ref("P");
  PsnNavFake* pDirect = Inst("Direct.1", Ref("D"), pParent);
  // Gives the child a composed path, so it can be found in two ways: by the full path and by the
  // plain name "Direct.1".
  pDirect->m_usPath = "Sub.1!SUB:Direct.1";
  PsnNavFake* pSkip = Inst("Skip.1", Ref("S"), pParent);
  pSkip->m_usBehavior = usSKIP_NODE;
  Inst("UnderSkip.1", Ref("U"), pSkip);
  PsnNavFake* pIgnore = Inst("Ignore.1", Ref("I"), pParent);
  pIgnore->m_usBehavior = usIGNORE_NODE;
  Inst("UnderIgnore.1", Ref("V"), pIgnore);
  PsnNavFake* pOrdinary = Inst("Ordinary.1", Ref("O"), pParent);
  Inst("Grandchild.1", Ref("G"), pOrdinary);
  struct Row {
    const char* name;
    // The first flag searches the children of the parent, the second the children of its SkipNode
    // children. UnderSkip.1 is missed by the first and found by the second; names below IgnoreNode
    // or ordinary children are not found with both set.
    unsigned char direct, skip;
    std::string inUse;
  } rows[] = {
      {"Direct.1", 1, 0, "1 D(Direct.1)"},          // the plain name of a composed path
      {"Sub.1!SUB:Direct.1", 1, 0, "1 D(Direct.1)"},
      {"direct.1", 1, 1, "0"},                      // case counts
      {"UnderSkip.1", 1, 0, "0"},                   // only with the second search
      {"UnderSkip.1", 0, 1, "1 U(UnderSkip.1)"},
      {"UnderIgnore.1", 1, 1, "0"},
      {"Grandchild.1", 1, 1, "0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    unsigned char bInUse = 7;
    CATIProduct_var spChild;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::InstanceNameInUse(P(pParent), row.name, &bInUse, &spChild, row.direct,
                                                        row.skip)),
              "ok");
    // The child is added to the text just when the name is in use, so the rows without a hit make
    // no claim about spChild.
    EXPECT_EQ(std::to_string(bInUse) + (bInUse ? " " + PartNumber(spChild) : ""), row.inUse);
  }
}

// The rows rename the same child one after the other, so the expected counts add up: the name
// "Bolt.4" and the count 3 in the last row are what the row before it left.
TEST_F(PsnTreeFakes, RenamingTakesThePartAfterTheLastColonAndRefusesAnEmptyName) {
  PsnNavFake* pParent = Ref("P");
  PsnNavFake* pChild = Inst("Bolt.1", Ref("BOLT"), pParent);
  CATIProduct_var spChild = P(pChild);
  struct Row {
    const char* given;
    std::string outcome, name;
    // Serves for two counters: a rename that takes effect redraws once and records the original
    // name once. For "Bolt.5:" nothing follows the last colon, so the request is refused with an
    // empty name in the message and both stay at 3.
    int redraws;
  } rows[] = {
      {"Bolt.1", "ok", "Bolt.1", 0},           // unchanged: nothing recorded, no redraw
      {"PRE:Bolt.2", "ok", "Bolt.2", 1},
      {"A:B:Bolt.3", "ok", "Bolt.3", 2},
      {"Bolt.4", "ok", "Bolt.4", 3},
      {"Bolt.5:", "KDNMessageUtil.CouldNotSetInstanceName_1030 ", "Bolt.4", 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.given);
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetInstanceName(row.given, &spChild)), row.outcome);
    EXPECT_EQ(kdn_test::Narrow(pChild->m_usInstanceName), row.name);
    EXPECT_EQ(pChild->m_iRedraws, row.redraws);
    EXPECT_EQ(pChild->m_iOriginalNameSets, row.redraws);
  }
  // The product itself refuses the name now. The message is the same as for an empty name, this
  // time with the name that was asked for.
  pChild->m_Fail.insert("SetPrdInstanceName");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetInstanceName("Bolt.9", &spChild)),
            "KDNMessageUtil.CouldNotSetInstanceName_1030 Bolt.9");
}

TEST_F(PsnTreeFakes, InvalidationReachesEveryDescendantOrOnlyTheProduct) {
  PsnNavFake* pRoot = Ref("ROOT");
  PsnNavFake* pA = Inst("A.1", Ref("A"), pRoot);
  PsnNavFake* pB = Inst("B.1", Ref("B"), pA);
  CATIProduct_var spRoot = P(pRoot);
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::InvalidateCacheInformation(&spRoot, FALSE, "test")), "ok");
  // The counts of ROOT, A and B written side by side as digits. "100" means that the call without
  // descendants touched ROOT alone; the call with them adds one to each, giving "211".
  EXPECT_EQ(std::to_string(pRoot->m_iInvalidations) + std::to_string(pA->m_iInvalidations) +
                std::to_string(pB->m_iInvalidations),
            "100");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::InvalidateCacheInformation(&spRoot, TRUE, "test")), "ok");
  EXPECT_EQ(std::to_string(pRoot->m_iInvalidations) + std::to_string(pA->m_iInvalidations) +
                std::to_string(pB->m_iInvalidations),
            "211");
  // A failure further down must not be swallowed: the expected text names the request on the
  // child.
  pA->m_Fail.insert("InvalidateCacheInformation");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::InvalidateCacheInformation(&spRoot, TRUE, "test")),
            "HResultFailedERR_1001 spIPsnNodeOnChild->InvalidateCacheInformation");
}

TEST_F(PsnTreeFakes, NonBomChildrenAreRecordedAndTheRemovedOnesFound) {
  PsnNavFake* pAssy = Ref("ASSY");
  PsnNavFake* pPart = Ref("PART", "CATPart");
  Inst("Bom.1", Ref("BOM"), pAssy, 1);
  Inst("Aux.1", Ref("AUX"), pAssy, 2);
  // Third in the list, after Bom.1 and Aux.1, and so at position 2 of m_Children. The erase below
  // goes by position, so a child added before this one would change which is removed.
  PsnNavFake* pOther = Inst("Other.1", Ref("OTHER"), pAssy, 2);
  PsnNavFake* pBroken = Inst("Broken.1", Ref("BROKEN"), pAssy, 2);
  // Its part number cannot be had from the link. The list then lacks this child, but the request
  // as a whole still succeeds.
  pBroken->m_Fail.insert("GetCatiaPartNumberForLink");

  CATListValCATUnicodeString PartNumbers;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetCurrentNonBomRefChildPartNumbers(P(pAssy), &PartNumbers,
                                                                        KDN_CONTEXT_PROCESS_DEFAULT)),
            "ok");
  // Bom.1 is missing because it is linked with the other BOM type, and Broken.1 because of its
  // failure.
  EXPECT_EQ(kdn_test::Join(PartNumbers), "AUX|OTHER");

  // A part records nothing; an assembly records its current list.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetCurrentNonBomRefChildPartNumbers(P(pPart), KDN_CONTEXT_PROCESS_DEFAULT)), "ok");
  // The list still held AUX and OTHER from the request above, so a size of 0 also shows that it
  // was emptied.
  EXPECT_EQ(Outcome(g_KDNLoadManager.GetNonBomRefChildPartNumbersAtLoad("PART", &PartNumbers)), "ok");
  EXPECT_EQ(PartNumbers.Size(), 0);
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetCurrentNonBomRefChildPartNumbers(P(pAssy), KDN_CONTEXT_PROCESS_DEFAULT)), "ok");
  // Compares the recorded list with the present one. Right after the recording they are equal, so
  // nothing counts as deleted.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetDeletedNonBomRefChildPartNumbers(P(pAssy), "ASSY", &PartNumbers)), "ok");
  EXPECT_EQ(PartNumbers.Size(), 0);

  // One child gone since the recording.
  pAssy->m_Children.erase(pAssy->m_Children.begin() + 2);
  (void)pOther;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetDeletedNonBomRefChildPartNumbers(P(pAssy), "ASSY", &PartNumbers)), "ok");
  // Recorded were AUX and OTHER, present is AUX, so OTHER is the one removed.
  EXPECT_EQ(kdn_test::Join(PartNumbers), "OTHER");
  // Nothing recorded under another part number: nothing deleted.
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetDeletedNonBomRefChildPartNumbers(P(pAssy), "NEVER", &PartNumbers)), "ok");
  EXPECT_EQ(PartNumbers.Size(), 0);
  // The load manager is a global that outlives the fixture; the record for ASSY is emptied so that
  // a later test does not find it.
  EXPECT_EQ(Outcome(g_KDNLoadManager.SetNonBomRefChildPartNumbersAtLoad("ASSY", CATListValCATUnicodeString())), "ok");
}

}  // namespace psntree_navigation_test
