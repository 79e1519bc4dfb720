#ifndef KDNVisUtilTestFixture_h
#define KDNVisUtilTestFixture_h
// Fixture of the window, selection and highlight tests: the application frame
// with its layout, the program's own document type, the CATIA file classes of
// the session, and small trees of PDM-window nodes and of products built from
// fakes:
// - CatiaA2VisRepNode: a tree node showing a PDM node (object or relation),
//   with a parent (not owned), children in the two-list form (relation i
//   above object i) and the editor of its window;
// - CatiaA2VisRepNodeCont: the root rep nodes of a PDM window;
// - CatiaA2VisProduct: a product with its instance name, part number, father
//   (not owned), children and its link to PDM nodes (none exist).
// PDM nodes are the request fakes with their "KdnInfo" entries.

#include <string>
#include <vector>

#include "CATDocumentType.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNILinkToKdn.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubPsnNode.h"
#include "KDNStubRepNode.h"
#include "KDNStubRepNodeCont.h"
#include "KDNXmlRequestFakes.h"

class CatiaA2VisRepNode : public KDNStubRepNode {
  CATDeclareClass;

 public:
  KDNIPdmNode_var m_spIPdmNode;
  bool m_bObject = true;
  CatiaA2VisRepNode* m_pParent = nullptr;  // not owned
  CATListValCATBaseUnknown_var m_RelChildren, m_ObjChildren;
  CATFrmEditor* m_pEditor = nullptr;  // not owned; null: shown in no window

  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*) override {
    *pspIPdmNode = m_spIPdmNode;
    return !m_spIPdmNode ? E_FAIL : S_OK;
  }
  HRESULT RepresentsPdmObjNode(CATBoolean* pbRepresentsPdmObjNode) override {
    *pbRepresentsPdmObjNode = m_bObject ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetParent(KDNIRepNode_var* pspIRepNode) override {
    if (!m_pParent) return E_FAIL;
    *pspIRepNode = static_cast<KDNIRepNode*>(m_pParent);
    return S_OK;
  }
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pRel, CATListValCATBaseUnknown_var* pObj,
                            CATBoolean) override {
    *pRel = m_RelChildren;
    *pObj = m_ObjChildren;
    return S_OK;
  }
  HRESULT GetFrmEditorPtr(CATFrmEditor** ppFrmEditor) override {
    *ppFrmEditor = m_pEditor;
    return m_pEditor ? S_OK : E_FAIL;
  }
};

class CatiaA2VisRepNodeCont : public KDNStubRepNodeCont {
  CATDeclareClass;

 public:
  CATListValCATBaseUnknown_var m_Roots;
  HRESULT GetRepRootNodes(CATListValCATBaseUnknown_var* pListOfNodes, const CATBoolean&,
                          const CATBoolean&) override {
    *pListOfNodes = m_Roots;
    return S_OK;
  }
};

class CatiaA2VisProduct : public CATIProduct, public KDNStubPsnNode, public KDNILinkToKdn {
  CATDeclareClass;

 public:
  CATUnicodeString m_usPartNumber;
  CATUnicodeString m_usInstanceName;  // also the name the product tree knows
  CATUnicodeString m_usPlainName;     // the plain CATIA name, when it applies
  CATUnicodeString m_usPsnNodeType;   // the file type of its reference document
  bool m_bPlainNameApplies = false;
  CatiaA2VisProduct* m_pFather = nullptr;  // not owned
  CATListValCATBaseUnknown_var m_Children;

  // CATIProduct
  CATUnicodeString GetPartNumber() const override { return m_usPartNumber; }
  HRESULT GetPrdInstanceName(CATUnicodeString& oName) const override {
    oName = m_usInstanceName;
    return m_usInstanceName.IsNull() ? E_FAIL : S_OK;
  }
  HRESULT IsReference() const override { return S_OK; }
  CATIProduct_var GetReferenceProduct() override { return CATIProduct_var(static_cast<CATIProduct*>(this)); }
  HRESULT GetShapeRep(CATILinkableObject_var&, const CATUnicodeString&, CATPrdRepType, CATBoolean,
                      CATBoolean) override {
    return E_FAIL;
  }
  // KDNIPsnNode
  using KDNStubPsnNode::GetDirectChildren;
  HRESULT GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString*, CATUnicodeString*,
                         CATUnicodeString*) override {
    if (m_usPsnNodeType.IsNull()) return E_FAIL;
    *pusPsnNodeType = m_usPsnNodeType;
    return S_OK;
  }
  HRESULT GetFatherProduct(CATIProduct_var* pspFather, CATBoolean, CATBoolean) override {
    if (!m_pFather) return E_FAIL;
    *pspFather = static_cast<CATIProduct*>(m_pFather);
    return S_OK;
  }
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pChildren, CATBoolean, CATBoolean, KDNBomType, CATBoolean,
                            CATBoolean, CATBoolean, KDNContextProcess) override {
    *pChildren = m_Children;
    return S_OK;
  }
  HRESULT GetInstanceName(CATUnicodeString* pusCurrent, CATUnicodeString* pusPlain, CATBoolean* pbPlain,
                          CATIProduct_var*) override {
    *pusCurrent = m_usInstanceName;
    if (pusPlain) *pusPlain = m_usPlainName;
    if (pbPlain) *pbPlain = m_bPlainNameApplies ? TRUE : FALSE;
    return S_OK;
  }
  // KDNILinkToKdn: no PDM nodes correspond
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var*, KDNIPdmObjNode_var*,
                                     KDNIPdmObjNode_var*) override {
    *pbExist = FALSE;
    return S_OK;
  }
  HRESULT HighlightProdStrucNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT ProdStrucPdmNodeExists(CATBoolean*, KDNIPdmNode_var*, KDNIPdmObjNode_var*) override { return E_NOTIMPL; }
  HRESULT CatiaFilePdmNodeExists(CATBoolean*, KDNIPdmNode_var*, CATBoolean) override { return E_NOTIMPL; }
  HRESULT HighlightCatiaFileNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT FileStrucPdmNodeExists(CATBoolean*, KDNIPdmNode_var*, CATBoolean*) override { return E_NOTIMPL; }
  HRESULT SetCatiaPartNumberForLink(const CATUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString*, CATBoolean, CATBoolean*) override { return E_NOTIMPL; }
};

namespace catia_a2_vis {

// The program's own document type, as far as new documents go.
class VisKdnDocType : public CATDocumentType {
 public:
  HRESULT InitNew(CATDocument&) override { return S_OK; }
  HRESULT Read(CATDocument&, const CATDocumentRecords&, const CATUnicodeString&) override { return S_OK; }
  HRESULT Write(CATDocument&, CATDocumentRecords&) override { return S_OK; }
};

class VisTest : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    Interactive();
    CATDocumentType::Register("KDNDoc", "KDNDocument", new VisKdnDocType());
    ASSERT_EQ(KDNStoreSession({{"CATPartType", "CATPart"},
                               {"CATProductType", "CATProduct"},
                               {"CATDrawingType", "CATDrawing"}}),
              S_OK);
  }
  void TearDown() override {
    m_Keep.RemoveAll();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }

  static std::string Attr(CATUnicodeString (*iGetter)()) { return iGetter().ConvertToStdString(); }

  // A PDM file object of the class with its file name and part number
  // (none when null).
  KDNIPdmObjNode_var File(const char* iKey, const char* iClass, const char* iFileName, const char* iPartNumber) {
    KDNXmlRequestFakeObjNode* pNode = KDNXmlRequestFakeObjNode::New(iKey, iClass);
    std::vector<std::pair<std::string, std::string>> Entries;
    if (iFileName) Entries.push_back({Attr(&KDNPdmSessionUtil::GetFileNameAttr), iFileName});
    if (iPartNumber) Entries.push_back({Attr(&KDNPdmSessionUtil::GetCatiaPartNumberAttr), iPartNumber});
    pNode->SetKdnInfo(Entries);
    return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
  }
  // A relation to the object with the instance name (none when null).
  KDNIPdmNode_var Rel(const char* iKey, const KDNIPdmObjNode_var& spRight, const char* iInstanceName) {
    KDNXmlRequestFakeRelNode* pNode = KDNXmlRequestFakeRelNode::New(iKey, "DocStructure", "L", "R");
    pNode->m_spRightObject = spRight;
    std::vector<std::pair<std::string, std::string>> Entries;
    if (iInstanceName) Entries.push_back({Attr(&KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr), iInstanceName});
    pNode->SetKdnInfo(Entries);
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  // A tree node of the PDM node, kept by the fixture.
  CatiaA2VisRepNode* Rep(const KDNIPdmNode_var& spPdmNode, bool bObject = true) {
    CatiaA2VisRepNode* pNode = new CatiaA2VisRepNode();
    pNode->m_spIPdmNode = spPdmNode;
    pNode->m_bObject = bObject;
    m_Keep.Append(CATBaseUnknown_var(static_cast<KDNIRepNode*>(pNode)));
    pNode->Release();
    return pNode;
  }
  // Hangs iObject below iParent through a relation tree node of spRel.
  CatiaA2VisRepNode* Below(CatiaA2VisRepNode* iParent, const KDNIPdmNode_var& spRel, CatiaA2VisRepNode* iObject) {
    CatiaA2VisRepNode* pRel = Rep(spRel, false);
    pRel->m_pParent = iParent;
    iObject->m_pParent = pRel;
    iParent->m_RelChildren.Append(CATBaseUnknown_var(static_cast<KDNIRepNode*>(pRel)));
    iParent->m_ObjChildren.Append(CATBaseUnknown_var(static_cast<KDNIRepNode*>(iObject)));
    return pRel;
  }
  // A new PDM window (last in the layout, current) with these root nodes.
  CATFrmWindow* KdnWindow(const std::vector<CatiaA2VisRepNode*>& iRoots) {
    CATDocument* pDocument = NewDoc("KDNDocument");
    CATFrmWindow* pWindow = ShowInWindow(pDocument);
    CatiaA2VisRepNodeCont* pCont = new CatiaA2VisRepNodeCont();
    for (CatiaA2VisRepNode* pRoot : iRoots) {
      pCont->m_Roots.Append(CATBaseUnknown_var(static_cast<KDNIRepNode*>(pRoot)));
      pRoot->m_pEditor = pWindow->GetEditor();
    }
    KDNIRepNodeCont_var spCont(static_cast<KDNIRepNodeCont*>(pCont));
    pCont->Release();
    KDNIKdnFrmWindow_var spKdnWindow(pWindow);
    EXPECT_TRUE(!!spKdnWindow);
    if (!!spKdnWindow) spKdnWindow->SetRepNodeContainer(&spCont);
    return pWindow;
  }
  // A product kept by the fixture, below iFather when given.
  CatiaA2VisProduct* Product(const char* iPartNumber, const char* iInstanceName, CatiaA2VisProduct* iFather) {
    CatiaA2VisProduct* pProduct = new CatiaA2VisProduct();
    pProduct->m_usPartNumber = iPartNumber;
    pProduct->m_usInstanceName = iInstanceName;
    pProduct->m_pFather = iFather;
    const CATBaseUnknown_var spProduct(static_cast<CATIProduct*>(pProduct));
    m_Keep.Append(spProduct);
    if (iFather) iFather->m_Children.Append(spProduct);
    pProduct->Release();
    return pProduct;
  }
  static KDNIRepNode_var H(CatiaA2VisRepNode* pNode) { return KDNIRepNode_var(static_cast<KDNIRepNode*>(pNode)); }
  static CATIProduct_var H(CatiaA2VisProduct* pProduct) { return CATIProduct_var(static_cast<CATIProduct*>(pProduct)); }

  CATListValCATBaseUnknown_var m_Keep;
};

// The window's position in the layout (0: not in it).
inline int PositionOf(CATFrmWindow* pWindow) {
  const CATListPtrCATFrmWindow Windows = CATFrmLayout::GetCurrentLayout()->GetWindowList();
  for (int i = 1; i <= Windows.Size(); i++)
    if (Windows[i] == pWindow) return i;
  return 0;
}

}  // namespace catia_a2_vis

#endif
