// The fake session PDM node container of the tests.

#include "KDNFakePdmNodeCont.h"

#include "KDNLoadManager.h"

// A table shared by all instances, two parallel lists of keys and nodes, backs look-up, refresh
// and removal. Tests fill it through the static AddNode and empty it with Clear, which also resets
// both switches. Refresh is built on the look-up, while removal goes to the load manager first and
// then drops the table entry.
CATImplementClass(KDNFakePdmNodeCont, Implementation, CATBaseUnknown, KDNPdmNodeCont);
CATImplementBOA(KDNIPdmNodeCont, KDNFakePdmNodeCont);
CATImplementBOA(KDNINodeCont, KDNFakePdmNodeCont);

bool KDNFakePdmNodeCont::s_bFailLookUp = false;
bool KDNFakePdmNodeCont::s_bRemoves = false;

namespace {

CATListValCATUnicodeString& Keys() {
  static CATListValCATUnicodeString s_Keys;
  return s_Keys;
}

CATListValCATBaseUnknown_var& Nodes() {
  static CATListValCATBaseUnknown_var s_Nodes;
  return s_Nodes;
}

}  // namespace

void KDNFakePdmNodeCont::AddNode(const char* iKey, const CATBaseUnknown_var& iNode) {
  Keys().Append(iKey);
  Nodes().Append(iNode);
}

void KDNFakePdmNodeCont::Clear() {
  Keys().RemoveAll();
  Nodes().RemoveAll();
  s_bFailLookUp = false;
  s_bRemoves = false;
}

HRESULT KDNFakePdmNodeCont::GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode,
                                            CATBoolean* pbNodeFound) {
  if (!pspIPdmNode || !pbNodeFound) return E_INVALIDARG;
  if (s_bFailLookUp) return E_FAIL;
  *pspIPdmNode = NULL_var;
  // Locate counts from 1 and gives 0 for an unknown key. With keys A1 and B1, "B1" gives 2 and so
  // Nodes()[2]. An unknown key is still S_OK, with a null node and found 0.
  const int iPosition = Keys().Locate(usKey);
  *pbNodeFound = iPosition > 0 ? 1 : 0;
  if (iPosition > 0) *pspIPdmNode = Nodes()[iPosition];
  return S_OK;
}

HRESULT KDNFakePdmNodeCont::RefreshPdmNode(KDNIPdmNode_var* pspIPdmNodeToBeRefreshed) {
  if (!pspIPdmNodeToBeRefreshed || !*pspIPdmNodeToBeRefreshed) return E_INVALIDARG;
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bFound = FALSE;
  // Going through the look-up means s_bFailLookUp makes a refresh fail too; on failure the
  // caller's handle keeps its old node.
  const HRESULT hr = GetPdmNodeByKey((*pspIPdmNodeToBeRefreshed)->GetPdmKey(), &spIPdmNode, &bFound);
  if (FAILED(hr)) return hr;
  if (!bFound || !spIPdmNode) return E_FAIL;
  *pspIPdmNodeToBeRefreshed = spIPdmNode;
  return S_OK;
}

HRESULT KDNFakePdmNodeCont::RemoveNodeFromPdmGraph(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean, CATBoolean,
                                                   CATIDOMDocument_var*) {
  if (!s_bRemoves) return E_NOTIMPL;
  if (!pspIPdmNode || !*pspIPdmNode) return E_INVALIDARG;
  // When the load manager fails, the table stays as it was.
  const HRESULT hr = g_KDNLoadManager.RemovePdmNodeData(*pspIPdmNode);
  if (FAILED(hr)) return hr;
  // The entry is found by node, not by key. Both lists must lose the same position, or later keys
  // would answer with the wrong nodes. A node that is not in the table still ends in S_OK.
  const int iPosition = Nodes().Locate(CATBaseUnknown_var(*pspIPdmNode));
  if (iPosition > 0) {
    Keys().RemovePosition(iPosition);
    Nodes().RemovePosition(iPosition);
  }
  return S_OK;
}
