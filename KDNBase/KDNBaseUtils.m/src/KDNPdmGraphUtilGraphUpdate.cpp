// The one door through which a server response enters a PDM node container:
// the response (parsed, or a response file of the exchange folder) read as
// one action, the nodes read handed back.

#include "CATIDOMDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNPdmGraphUtil.h"

namespace {

// The element below which the objects of a response stand.
const char* const kGraphUpdateListElement = "function";

// The container to update: the given one, else the session's.
HRESULT GraphUpdateContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont, KDNIPdmNodeCont_var* pspIPdmNodeContToUpdate) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::UpdatePdmGraph");
  if (pspIPdmNodeCont) {
    *pspIPdmNodeContToUpdate = *pspIPdmNodeCont;
    KDN_TRACE("the caller's container", !*pspIPdmNodeContToUpdate ? " is null: the session's is updated" : "");
    if (!!*pspIPdmNodeContToUpdate) KDN_RETURN_OK;
  }
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(pspIPdmNodeContToUpdate),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(*pspIPdmNodeContToUpdate);
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNPdmGraphUtil::UpdatePdmGraph(const CATIDOMDocument_var& spIDOMDocument,
                                        CATListValCATBaseUnknown_var* pReadPdmObjNodes,
                                        CATListValCATBaseUnknown_var* pReadPdmRelNodes,
                                        KDNIPdmNodeCont_var* pspIPdmNodeCont) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::UpdatePdmGraph");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = GraphUpdateContainer(pspIPdmNodeCont, &spIPdmNodeCont);
  KDN_CHECK_HR(hr, "GraphUpdateContainer");
  // The container writes the caller's lists only when its update succeeds
  // and the response holds anything to read.
  hr = spIPdmNodeCont->UpdatePdmGraph(spIDOMDocument, pReadPdmObjNodes, pReadPdmRelNodes, kGraphUpdateListElement,
                                      FALSE, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::UpdatePdmGraph(const CATUnicodeString& usResponseFileName,
                                        CATListValCATBaseUnknown_var* pReadPdmObjNodes,
                                        CATListValCATBaseUnknown_var* pReadPdmRelNodes,
                                        KDNIPdmNodeCont_var* pspIPdmNodeCont) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::UpdatePdmGraph");
  // Only the name behind the last separator counts: the file is always the
  // one of that name in the exchange folder.
  CATUnicodeString usPath;
  HRESULT hr = KDNFileUtil::CreateExMapFilePath(usResponseFileName, &usPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  KDN_CHECK_ASSERT(usPath.GetLengthInChar() > 0);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = GraphUpdateContainer(pspIPdmNodeCont, &spIPdmNodeCont);
  KDN_CHECK_HR(hr, "GraphUpdateContainer");
  hr = spIPdmNodeCont->UpdatePdmGraph(usPath, pReadPdmObjNodes, pReadPdmRelNodes, kGraphUpdateListElement, FALSE,
                                      TRUE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
  KDN_RETURN_OK;
}
