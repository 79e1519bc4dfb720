#ifndef KDNStubPdmNodeCont_h
#define KDNStubPdmNodeCont_h
// KDNIPdmNodeCont with every method answering E_NOTIMPL (empty values where no HRESULT
// is returned), but CreatePdmNodeFromElement, made of the stub's other operations: the
// base of the PDM node container fakes, which override what their tests use. It is no
// late type of its own: each fake declares and registers itself.

#include <type_traits>

#include "CATIDOMElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNSchemaUtil.h"

class KDNStubPdmNodeCont : public KDNIPdmNodeCont {
 public:
  HRESULT UpdatePdmGraph(const CATIDOMElement_var& spIDOMElement, CATListValCATBaseUnknown_var* pReadObjectNodes, CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName, CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override { return E_NOTIMPL; }
  HRESULT UpdatePdmGraph(const CATIDOMDocument_var& spIDOMDocument, CATListValCATBaseUnknown_var* pReadObjectNodes, CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName, CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override { return E_NOTIMPL; }
  HRESULT UpdatePdmGraph(const CATUnicodeString& usXmlFilePath, CATListValCATBaseUnknown_var* pReadObjectNodes, CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName, CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override { return E_NOTIMPL; }
  HRESULT RefreshPdmNode(KDNIPdmNode_var* pspIPdmNodeToBeRefreshed) override { return E_NOTIMPL; }
  void SetKeepUnchangedNodes(CATBoolean) override {}
  HRESULT GetPdmRootNodes(CATListValCATBaseUnknown_var* pListOfNodes) override { return E_NOTIMPL; }
  HRESULT GetPdmRootNodesAmong(const CATListValCATBaseUnknown_var& Nodes, CATListValCATBaseUnknown_var* pListOfNodes) override { return E_NOTIMPL; }
  HRESULT GetAllPdmNodes(CATListValCATBaseUnknown_var* pListOfNodes) override { return E_NOTIMPL; }
  HRESULT GetAllRelationNodes(CATListValCATBaseUnknown_var* pListOfNodes) override { return E_NOTIMPL; }
  HRESULT CreateRelationInPdmGraph(const CATUnicodeString& usRelationClass, const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObj, const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObj, const CATListValCATBaseUnknown_var& ChildRelations, KDNDialogAttributeList* pRelationAttributes) override { return E_NOTIMPL; }
  HRESULT RemoveNodeFromPdmGraph(KDNIPdmNode_var* pspIPdmNode, CATBoolean bRemoveFromPdmSystem, CATBoolean bKeepRegistered, CATBoolean bReportLinkedProducts, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT RemoveNodeFromPdmGraph(const CATUnicodeString& usPdmNodeKey, CATBoolean bRemoveFromPdmSystem, CATBoolean bKeepRegistered, CATBoolean bReportLinkedProducts, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT GetPdmPartByPartNumber(const CATUnicodeString& usPartNumber, KDNIPdmNode_var* pspIPdmNodeOnPart, const CATUnicodeString& usClassName) override { return E_NOTIMPL; }
  HRESULT GetPdmNode(const CATUnicodeString& usClassName, const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue, KDNIPdmNode_var* pspIPdmNode) override { return E_NOTIMPL; }
  HRESULT GetPdmNodes(const CATListValCATUnicodeString& ClassNames, const CATListValCATUnicodeString& PdmAttributeNames, const CATListValCATUnicodeString& PdmAttributeValues, CATListValCATBaseUnknown_var* pPdmNodes) override { return E_NOTIMPL; }
  HRESULT GetPdmNodes(const CATUnicodeString& usClassName, const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue, CATListValCATBaseUnknown_var* pPdmNodes) override { return E_NOTIMPL; }
  HRESULT GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbNodeFound) override { return E_NOTIMPL; }
  HRESULT CreatePdmObjNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspBaseUnknownOnNewNode, CATBoolean bRegisterNode) override { return E_NOTIMPL; }
  HRESULT CreatePdmRelNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspBaseUnknownOnNewNode, CATBoolean bRegisterNode) override { return E_NOTIMPL; }
  // As the container does it, over the fake's own CreatePdmObjNode and
  // CreatePdmRelNode: the fakes that make nodes make them from elements too.
  HRESULT CreatePdmNodeFromElement(const CATUnicodeString& usKey, CATBoolean bObject, const CATIDOMElement_var& spIDOMElement, CATBaseUnknown_var* pspBaseUnknownOnNewNode) override {
    KDN_DEBUG_SCOPE("KDNStubPdmNodeCont::CreatePdmNodeFromElement");
    KDN_CHECK_ASSERT(pspBaseUnknownOnNewNode != NULL);
    CATBaseUnknown_var spNewNode;
    HRESULT hr = bObject ? CreatePdmObjNode(usKey, &spNewNode, FALSE) : CreatePdmRelNode(usKey, &spNewNode, FALSE);
    KDN_CHECK_HR(hr, bObject ? "CreatePdmObjNode" : "CreatePdmRelNode");
    hr = KDNSchemaUtil::BindNewPdmNodeToElement(spNewNode, spIDOMElement);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::BindNewPdmNodeToElement");
    *pspBaseUnknownOnNewNode = spNewNode;
    KDN_RETURN_OK;
  }
  HRESULT AddRepNodeContainer(CATBaseUnknown_var* pspBaseUnknownOnRepNodeCont) override { return E_NOTIMPL; }
  HRESULT RemoveRepNodeContainer(CATBaseUnknown_var* pspBaseUnknownOnRepNodeCont) override { return E_NOTIMPL; }
  HRESULT UpdateAllRepNodeContainers(const CATBoolean& bAddNewRepNodes, CATBoolean bOnlyMostRecentlyUpdatedNodes) override { return E_NOTIMPL; }
  HRESULT CheckRepNodeContainers() override { return E_NOTIMPL; }
  HRESULT ToXml(CATUnicodeString* pusXmlString) override { return E_NOTIMPL; }
  HRESULT Cleanup() override { return E_NOTIMPL; }
  HRESULT CreateDefaultRootNode() override { return E_NOTIMPL; }
  HRESULT RemoveDefaultRootNode() override { return E_NOTIMPL; }
};

#endif
