/*
 * Lets a test decide which PDM nodes a key look-up finds, although the test does not make the
 * container itself. The test enters nodes with AddNode, the code under test gets a container
 * through the late type and calls GetPdmNodeByKey, and Clear ends the round. The node table and
 * the failure switch are static because of this: they can be set before a container exists and are
 * the same for each instance. KDNDumpTest::TearDown calls Clear, so fixtures built on it get that
 * step; a fixture with another base has to call it itself.
 */
#ifndef KDNFakePdmNodeCont_h
#define KDNFakePdmNodeCont_h
// A fake session PDM node container for tests: a component of the late type
// "KDNPdmNodeCont" (so KDNGlobVarsUtil::GetGlobalPdmNodeContainer makes it)
// whose GetPdmNodeByKey answers from a table the test fills. Every other
// operation answers E_NOTIMPL. The stub list follows the interface declaration.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"

// The late type can only be instantiated while no pure operation of KDNIPdmNodeCont is left
// without a body. The override keyword turns a changed signature into a compile error instead of a
// new, unrelated overload.
class KDNFakePdmNodeCont : public KDNIPdmNodeCont {
  CATDeclareClass;

 public:
  // The nodes the container knows, by key (all tests share them: clear them
  // when done).
  static void AddNode(const char* iKey, const CATBaseUnknown_var& iNode);
  // Static, so it can run when no container was made; KDNDumpTest::TearDown calls it after each
  // test, including those that did not ask for a container.
  static void Clear();
  // While set, GetPdmNodeByKey fails (E_FAIL, no error object).
  static bool s_bFailLookUp;

  // The one override here that is not a stub. Failure and absence are separate answers: the
  // HRESULT tells whether the look-up worked, pbNodeFound whether the key is known, so a caller
  // has to test the HRESULT first.
  HRESULT GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbNodeFound) override;

  // ---- not used by the tests ----
  HRESULT UpdatePdmGraph(const CATIDOMElement_var& spIDOMElement, CATListValCATBaseUnknown_var* pReadObjectNodes, CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName, CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override { return E_NOTIMPL; }
  // The three forms differ in the source alone (element, document, file path); none of them reads
  // it, so no XML adds nodes to the table.
  HRESULT UpdatePdmGraph(const CATIDOMDocument_var& spIDOMDocument, CATListValCATBaseUnknown_var* pReadObjectNodes, CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName, CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override { return E_NOTIMPL; }
  HRESULT UpdatePdmGraph(const CATUnicodeString& usXmlFilePath, CATListValCATBaseUnknown_var* pReadObjectNodes, CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName, CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override { return E_NOTIMPL; }
  HRESULT RefreshPdmNode(KDNIPdmNode_var* pspIPdmNodeToBeRefreshed) override { return E_NOTIMPL; }
  HRESULT GetPdmRootNodes(CATListValCATBaseUnknown_var* pListOfNodes) override { return E_NOTIMPL; }
  HRESULT GetAllPdmNodes(CATListValCATBaseUnknown_var* pListOfNodes) override { return E_NOTIMPL; }
  HRESULT GetAllRelationNodes(CATListValCATBaseUnknown_var* pListOfNodes) override { return E_NOTIMPL; }
  HRESULT CreateRelationInPdmGraph(const CATUnicodeString& usRelationClass, const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObj, const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObj, const CATListValCATBaseUnknown_var& ChildRelations, KDNDialogAttributeList* pRelationAttributes) override { return E_NOTIMPL; }
  HRESULT RemoveNodeFromPdmGraph(KDNIPdmNode_var* pspIPdmNode, CATBoolean bRemoveFromPdmSystem, CATBoolean bKeepRegistered, CATBoolean bReportLinkedProducts, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT RemoveNodeFromPdmGraph(const CATUnicodeString& usPdmNodeKey, CATBoolean bRemoveFromPdmSystem, CATBoolean bKeepRegistered, CATBoolean bReportLinkedProducts, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT GetPdmPartByPartNumber(const CATUnicodeString& usPartNumber, KDNIPdmNode_var* pspIPdmNodeOnPart, const CATUnicodeString& usClassName) override { return E_NOTIMPL; }
  HRESULT GetPdmNode(const CATUnicodeString& usClassName, const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue, KDNIPdmNode_var* pspIPdmNode) override { return E_NOTIMPL; }
  HRESULT GetPdmNodes(const CATListValCATUnicodeString& ClassNames, const CATListValCATUnicodeString& PdmAttributeNames, const CATListValCATUnicodeString& PdmAttributeValues, CATListValCATBaseUnknown_var* pPdmNodes) override { return E_NOTIMPL; }
  HRESULT GetPdmNodes(const CATUnicodeString& usClassName, const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue, CATListValCATBaseUnknown_var* pPdmNodes) override { return E_NOTIMPL; }
  // Makes no node and enters none, even when bRegisterNode is TRUE; the caller's handle stays as
  // it was.
  HRESULT CreatePdmObjNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspBaseUnknownOnNewNode, CATBoolean bRegisterNode) override { return E_NOTIMPL; }
  HRESULT CreatePdmRelNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspBaseUnknownOnNewNode, CATBoolean bRegisterNode) override { return E_NOTIMPL; }
  HRESULT AddRepNodeContainer(CATBaseUnknown_var* pspBaseUnknownOnRepNodeCont) override { return E_NOTIMPL; }
  HRESULT RemoveRepNodeContainer(CATBaseUnknown_var* pspBaseUnknownOnRepNodeCont) override { return E_NOTIMPL; }
  HRESULT UpdateAllRepNodeContainers(const CATBoolean& bAddNewRepNodes, CATBoolean bOnlyMostRecentlyUpdatedNodes) override { return E_NOTIMPL; }
  HRESULT CheckRepNodeContainers() override { return E_NOTIMPL; }
  HRESULT ToXml(CATUnicodeString* pusXmlString) override { return E_NOTIMPL; }
  // Not a way to empty the table: it fails and leaves the nodes in place. Use the static Clear.
  HRESULT Cleanup() override { return E_NOTIMPL; }
  HRESULT CreateDefaultRootNode() override { return E_NOTIMPL; }
  HRESULT RemoveDefaultRootNode() override { return E_NOTIMPL; }
};

#endif
