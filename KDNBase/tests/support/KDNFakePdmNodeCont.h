#ifndef KDNFakePdmNodeCont_h
#define KDNFakePdmNodeCont_h
// A fake session PDM node container for tests: a component of the late type
// "KDNPdmNodeCont" (so KDNGlobVarsUtil::GetGlobalPdmNodeContainer makes it)
// whose GetPdmNodeByKey answers from a table the test fills, and whose
// RefreshPdmNode, as the session's container does, replaces a node by the one
// of its key (E_FAIL for a key it does not know). While s_bRemoves is set,
// RemoveNodeFromPdmGraph (the form taking a node) does what the session's
// container does with every option off: the load registry forgets the node,
// then the container. Every other operation answers E_NOTIMPL
// (KDNStubPdmNodeCont).

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNStubPdmNodeCont.h"

class KDNFakePdmNodeCont : public KDNStubPdmNodeCont {
  CATDeclareClass;

 public:
  // The nodes the container knows, by key (all tests share them: clear them
  // when done).
  static void AddNode(const char* iKey, const CATBaseUnknown_var& iNode);
  static void Clear();
  // While set, GetPdmNodeByKey fails (E_FAIL, no error object).
  static bool s_bFailLookUp;
  // While set, RemoveNodeFromPdmGraph removes nodes (else E_NOTIMPL).
  static bool s_bRemoves;

  HRESULT GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbNodeFound) override;
  HRESULT RefreshPdmNode(KDNIPdmNode_var* pspIPdmNodeToBeRefreshed) override;
  HRESULT RemoveNodeFromPdmGraph(KDNIPdmNode_var* pspIPdmNode, CATBoolean bRemoveFromPdmSystem,
                                 CATBoolean bKeepRegistered, CATBoolean bReportLinkedProducts,
                                 CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  using KDNStubPdmNodeCont::RemoveNodeFromPdmGraph;
  // The other methods answer E_NOTIMPL (the stub base).
};

#endif
