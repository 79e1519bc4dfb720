// The CATIA document of a new PDM file object, made in the exchange folder
// and registered in the load registry as if it had been loaded.

#include "KDNCreateUtil.h"

#include "CATIEditor.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"

HRESULT KDNCreateUtil::CreateAndUploadCatiaFile(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode) {
  KDN_DEBUG_SCOPE("KDNCreateUtil::CreateAndUploadCatiaFile");
  const HRESULT hr = CreateCatiaFileInExMap(spIPdmObjNodeOnCatiaFileNode);
  if (FAILED(hr)) {
    // The failure of the creation is the error handed on.
    KDNErrorUtil::ForgetError(hr);
    KDN_CHECK_HR(E_FAIL, "CreateCatiaFileInExMap");
  }
  KDN_RETURN_OK;
}

HRESULT KDNCreateUtil::CreateCatiaFileInExMap(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode) {
  KDN_DEBUG_SCOPE("KDNCreateUtil::CreateCatiaFileInExMap");
  CATIEditor_var spIEditorOnNewDocument;
  KDN_CHECK_HR(KDNDocUtil::CreateCatiaFileInExMap(spIPdmObjNodeOnCatiaFileNode, &spIEditorOnNewDocument, NULL),
               "KDNDocUtil::CreateCatiaFileInExMap");
  CATIProduct_var spIProductOnRoot;
  const HRESULT hrRoot = KDNDocUtil::GetRootProductFromEditor(spIEditorOnNewDocument, &spIProductOnRoot);
  if (FAILED(hrRoot) || spIProductOnRoot == NULL_var) {
    // A document without product structure (a drawing): the file is there,
    // nothing is registered.
    KDNErrorUtil::ForgetError(hrRoot);
    KDN_TRACE("KDNCreateUtil::CreateCatiaFileInExMap -> KDNDocUtil::GetRootProductFromEditor !");
    KDN_RETURN_OK;
  }
  const KDNIPdmNode_var spIPdmNodeOnCatiaFileNode(spIPdmObjNodeOnCatiaFileNode);
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);
  CATUnicodeString usCatiaPartNumber;
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnCatiaFileNode, &usCatiaPartNumber, TRUE, TRUE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnCatiaFileNode, &spIProductOnRoot, usCatiaPartNumber,
                                                    KDNIPdmNode_var(), NULL),
               "g_KDNLoadManager.AddCatiaFilePdmItem");
  KDN_RETURN_OK;
}
