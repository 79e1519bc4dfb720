// The script API of the script tool: document checks, attribute reads and
// PDM object lookups.

#include <iostream>

#include "CATAutomationTypes.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATDocumentServices.h"
#include "CATIADocument.h"
#include "CATIAPart.h"
#include "CATIAProduct.h"
#include "CATIPrtPart.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNEScriptApiOnScriptTool.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIDrawing.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNIScriptObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNScriptUtil.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The product a macro's object stands for (null when it is none).
CATIProduct_var ScriptProductOf(CATBaseUnknown* pObject) { return CATIProduct_var(pObject); }

// The product object of a part.
HRESULT ScriptProductOfPart(CATBaseUnknown* pPart, CATIProduct_var* pspIProduct) {
  // The way from the macro's object to the product has two steps: the object is asked for its
  // CATIPrtPart interface, and that interface for its product. Each step is checked, so after a
  // success *pspIProduct is not null. A null pointer, an object that is no part and a part without
  // a product all end in a failed check.
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::ProductOfPart");
  KDN_CHECK_ASSERT(pPart != NULL);
  CATIPrtPart_var spPrtPart(pPart);
  KDN_CHECK_VAR(spPrtPart);
  *pspIProduct = CATIProduct_var(spPrtPart->GetProduct());
  KDN_CHECK_VAR(*pspIProduct);
  KDN_RETURN_OK;
}

// The full name of a macro's document: its automation property FullName.
HRESULT ScriptFullNameOf(CATIADocument* pDocument, CATUnicodeString* pusFullName) {
  // Starts as null so that the release below does not see an uninitialised pointer when
  // get_FullName fails without setting it.
  CATBSTR pFullName = nullptr;
  const HRESULT hr = pDocument->get_FullName(pFullName);
  // The text has to be copied before the BSTR is freed. After a failure the caller's string keeps
  // what it held.
  if (SUCCEEDED(hr)) *pusFullName = CATBuildFromBSTR(pFullName);
  CATFreeString(pFullName);
  return hr;
}

}  // namespace

// The lookups do not create an object node: the macro brings one, and this function points it at
// spNode through the internal KDNIScriptObjNode interface. spNode is checked first, so a null
// lookup result does not reach the macro's object. bRefuseAsAssertion changes only how a foreign
// object is reported, not whether it is refused.
HRESULT KDNScriptBindObjNode(CATBaseUnknown* ioObjNode, const KDNIPdmObjNode_var& spNode,
                             bool bRefuseAsAssertion) {
  KDN_DEBUG_SCOPE("KDNScriptBindObjNode");
  KDN_CHECK_VAR(spNode);
  KDN_CHECK_ASSERT(ioObjNode != NULL);
  KDNIScriptObjNode* pScriptObjNode = nullptr;
  const HRESULT hrQuery =
      ioObjNode->QueryInterface(IID_KDNIScriptObjNode, reinterpret_cast<void**>(&pScriptObjNode));
  // The relation's ends and the query's results refuse a foreign object as a
  // broken assertion; the script API's lookups as the failed call.
  if (bRefuseAsAssertion && (FAILED(hrQuery) || !pScriptObjNode)) {
    // A failed query that delivered a pointer all the same would leave a reference behind, so it
    // is given back before the return.
    if (pScriptObjNode) pScriptObjNode->Release();
    return KDNErrorUtil::AssertionFailedReturn("pScriptObjNode", __FILE__, __LINE__);
  }
  KDN_CHECK_HR(hrQuery, "ioObjNode->QueryInterface");
  // Catches a query that reports success but delivers null, before SetPdmNode is called through
  // the pointer.
  KDN_CHECK_ASSERT(pScriptObjNode);
  pScriptObjNode->SetPdmNode(spNode);
  // Gives back the reference taken by QueryInterface. The macro's own reference keeps the object
  // alive.
  pScriptObjNode->Release();
  KDN_RETURN_OK;
}

// ---- is-modified checks ----

HRESULT KDNEScriptApiOnScriptTool::IsModified(const CATIProduct_var& spIProduct, bool* pbIsModified) {
  // Shared by the product and the part check. The product is asked for its KDNIPsnNode interface,
  // which reports the dirty flag of the document. A product without that interface is a failure
  // and does not count as unmodified; *pbIsModified is written only once the answer is there.
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::IsModified");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIsModified != NULL);
  KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATBoolean bDirty = FALSE;
  KDN_CHECK_HR(spIPsnNode->DocumentIsDirty(&bDirty), "spIPsnNode->DocumentIsDirty");
  *pbIsModified = bDirty ? true : false;
  KDN_RETURN_OK;
}

// The is-modified calls share one frame: the work runs inside KDNScriptUtil::Boundary and writes a
// local bool, and the macro's output is set only when the result is a success. After a failure
// oIsModified keeps the value the macro passed in, so the result has to be looked at before the
// flag.
HRESULT KDNEScriptApiOnScriptTool::CatProductIsModified(CATIAProduct* iProduct, CAT_VARIANT_BOOL& oIsModified) {
  bool bModified = false;
  const HRESULT hr = KDNScriptUtil::Boundary("CatProductIsModified", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::CatProductIsModified");
    KDN_CHECK_ASSERT(iProduct != NULL);
    CATIProduct_var spIProduct = ScriptProductOf(iProduct);
    KDN_CHECK_VAR(spIProduct);
    KDN_CHECK_HR(IsModified(spIProduct, &bModified), "IsModified");
    KDN_RETURN_OK;
  });
  if (SUCCEEDED(hr)) oIsModified = KDNScriptUtil::ToVariantBool(bModified);
  return hr;
}

// The part is first mapped to its product and then judged in the same way as in
// CatProductIsModified. The null test for iPart sits in ScriptProductOfPart.
HRESULT KDNEScriptApiOnScriptTool::CatPartIsModified(CATIAPart* iPart, CAT_VARIANT_BOOL& oIsModified) {
  bool bModified = false;
  const HRESULT hr = KDNScriptUtil::Boundary("CatPartIsModified", [&]() -> HRESULT {
    CATIProduct_var spIProduct;
    KDN_CHECK_HR(ScriptProductOfPart(iPart, &spIProduct), "ProductOfPart");
    KDN_CHECK_HR(IsModified(spIProduct, &bModified), "IsModified");
    KDN_RETURN_OK;
  });
  if (SUCCEEDED(hr)) oIsModified = KDNScriptUtil::ToVariantBool(bModified);
  return hr;
}

// No product is involved here, unlike in the two checks above: the document's full name goes to
// KDNDocUtil, which answers whether it needs to be saved in PDM.
HRESULT KDNEScriptApiOnScriptTool::CatDrawingIsModified(CATIADocument* iDocument, CAT_VARIANT_BOOL& oIsModified) {
  bool bModified = false;
  const HRESULT hr = KDNScriptUtil::Boundary("CatDrawingIsModified", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::CatDrawingIsModified");
    KDN_CHECK_ASSERT(iDocument != NULL);
    // The drawing is judged by its file alone.
    CATUnicodeString usFullName;
    KDN_CHECK_HR(ScriptFullNameOf(iDocument, &usFullName), "iDocument->get_FullName");
    unsigned char bNeedsToBeSaved = FALSE;
    KDN_CHECK_HR(KDNDocUtil::DocumentNeedsToBeSavedInPdm(usFullName, &bNeedsToBeSaved, FALSE, FALSE),
                 "KDNDocUtil::DocumentNeedsToBeSavedInPdm");
    KDN_TRACE("'", usFullName, "' -> ", KDNTraceUtil::GetBooleanString(bNeedsToBeSaved));
    bModified = bNeedsToBeSaved ? true : false;
    KDN_RETURN_OK;
  });
  if (SUCCEEDED(hr)) oIsModified = KDNScriptUtil::ToVariantBool(bModified);
  return hr;
}

// ---- attribute reads ----

HRESULT KDNEScriptApiOnScriptTool::GetPsnNodeAttrValueFromPdm(const CATIProduct_var& spIProduct,
                                                                      const CATUnicodeString& usAttr,
                                                                      CATUnicodeString* pusValue,
                                                                      CATUnicodeString* pusMessage) {
  // Reads from the PDM file object linked to the product. There are three outcomes: S_OK with the
  // value, S_FALSE with an empty value and a message saying why, or a failure when the product has
  // no link interface or the link query fails. A failure returns before the outputs are touched.
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPsnNodeAttrValueFromPdm");
  KDN_TRACE("spProduct:'", KDNTraceUtil::GetNodeString(spIProduct), "', usAttribute:'", usAttr, "'");
  // A null product ends here as well, since the handle built from it is null too. Both callers
  // rely on this and pass their product on untested.
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExists = FALSE;
  KDNIPdmObjNode_var spFileObj;
  // Of the nodes the link can deliver only the file object is wanted; the null arguments leave out
  // the others.
  KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExists, nullptr, nullptr, &spFileObj),
               "spILinkToKdn->CorrespondingPdmNodesExist");
  *pusValue = "";
  *pusMessage = "";
  // A link that exists but delivers no file object is treated like a missing link, because the
  // read below would otherwise go through a null handle.
  if (!bExists || !spFileObj) {
    *pusMessage = "Not loaded by KDN";
    return S_FALSE;
  }
  const HRESULT hrRead = spFileObj->GetStringAttributeValue(usAttr, pusValue);
  // A failed read becomes an answer for the macro and not an error: the recorded error is dropped,
  // and the value is cleared in case the read had left something in it.
  if (FAILED(hrRead)) {
    KDNErrorUtil::ForgetError(hrRead);
    *pusValue = "";
    *pusMessage = "Attribute not found";
    return S_FALSE;
  }
  KDN_RETURN_OK;
}

// Both outputs are written whatever the result, so after a failure the macro finds two empty
// strings in place of its old values. GetPartAttrValueFromPdm differs in this point.
HRESULT KDNEScriptApiOnScriptTool::GetPsnNodeAttrValueFromPdm(CATIAProduct* iProduct, const CATBSTR& iAttrName,
                                                              CATBSTR& oValue, CATBSTR& oMessage) {
  {
    // The braces end this trace scope before the work begins; the overload called below opens its
    // own under the same name.
    KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPsnNodeAttrValueFromPdm");
    KDN_TRACE(" called");
  }
  std::cout << "GetPsnNodeAttrValueFromPdm" << std::endl;
  CATUnicodeString usValue, usMessage;
  const HRESULT hr = KDNScriptUtil::Boundary(
      "GetPsnNodeAttrValueFromPdm",
      [&] {
        // The argument types select the overload that takes a CATIProduct_var and CATUnicodeString
        // pointers, so this is no recursion. It fills the two locals, which are converted after
        // the boundary.
        return GetPsnNodeAttrValueFromPdm(ScriptProductOf(iProduct), CATBuildFromBSTR(iAttrName), &usValue,
                                                  &usMessage);
      });
  oValue = KDNScriptUtil::ToBSTR(usValue);
  oMessage = KDNScriptUtil::ToBSTR(usMessage);
  return hr;
}

HRESULT KDNEScriptApiOnScriptTool::GetPartAttrValueFromPdm(CATIAPart* iPart, const CATBSTR& iAttrName,
                                                           CATBSTR& oValue, CATBSTR& oMessage) {
  CATUnicodeString usValue, usMessage;
  // Separates two kinds of failure. While it is false the macro's strings stay untouched; once it
  // is true they are written even if the read fails. For a part that has a product but no PDM file
  // object the read answers S_FALSE, and the macro gets an empty value with the message "Not
  // loaded by KDN".
  bool bWrite = false;
  const HRESULT hr = KDNScriptUtil::Boundary("GetPartAttrValueFromPdm", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPartAttrValueFromPdm");
    KDN_TRACE("called");
    const CATUnicodeString usAttributeName = CATBuildFromBSTR(iAttrName);
    // Anything but a part (none included) leaves the outputs as they were;
    // a part without product object is the attribute read's to refuse.
    CATIPrtPart_var spPrtPart(iPart);
    KDN_CHECK_VAR(spPrtPart);
    // Has to be set after the check for a part and before the read: a part without a product then
    // still gets its outputs written, as empty strings.
    bWrite = true;
    const CATIProduct_var spIProduct(spPrtPart->GetProduct());
    // The result is kept for a moment so that the trace shows the value after a success, an
    // S_FALSE and a failure alike.
    const HRESULT hrRead = GetPsnNodeAttrValueFromPdm(spIProduct, usAttributeName, &usValue, &usMessage);
    KDN_TRACE("usAttributeName:'", usAttributeName, "' -> usAttributeValue:'", usValue, "'");
    return hrRead;
  });
  if (bWrite) {
    oValue = KDNScriptUtil::ToBSTR(usValue);
    oMessage = KDNScriptUtil::ToBSTR(usMessage);
  }
  return hr;
}

// The drawing counterpart of the product read. The file node comes from the document's KDNIDrawing
// interface, as no product is at hand; results, messages and the handling of the outputs are the
// same.
HRESULT KDNEScriptApiOnScriptTool::GetDrawingAttrValueFromPdm(CATDocument* pDocument, const CATUnicodeString& usAttr,
                                                              CATUnicodeString* pusValue,
                                                              CATUnicodeString* pusMessage) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetDrawingAttrValueFromPdm");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_TRACE_LINE("GetDrawingAttrValueFromPdm -> usAttribute:'", usAttr, "'");
  KDNIDrawing_var spIDrawing(pDocument);
  KDN_CHECK_VAR(spIDrawing);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spFileNode;
  KDN_CHECK_HR(spIDrawing->CatiaFilePdmNodeExists(KDNIPdmUpdCtx_var(), &bExists, &spFileNode),
               "spIDrawing->CatiaFilePdmNodeExists");
  *pusValue = "";
  *pusMessage = "";
  // As in the product read, existence without a node counts as not loaded.
  if (!bExists || !spFileNode) {
    *pusMessage = "Not loaded by KDN";
    return S_FALSE;
  }
  const HRESULT hrRead = spFileNode->GetStringAttributeValue(usAttr, pusValue);
  // Keep the message and the S_FALSE in step with the product read, so that a macro can treat both
  // kinds of document alike.
  if (FAILED(hrRead)) {
    KDNErrorUtil::ForgetError(hrRead);
    *pusValue = "";
    *pusMessage = "Attribute not found";
    return S_FALSE;
  }
  KDN_RETURN_OK;
}

// A null document is handled like one that is no longer open, not as a broken assertion: E_FAIL
// with two empty strings.
HRESULT KDNEScriptApiOnScriptTool::GetDrawingAttrValueFromPdm(CATIADocument* iDocument, const CATBSTR& iAttrName,
                                                              CATBSTR& oValue, CATBSTR& oMessage) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetDrawingAttrValueFromPdm");
  KDN_TRACE("called");
  const CATUnicodeString usAttributeName = CATBuildFromBSTR(iAttrName);
  CATUnicodeString usValue, usMessage;
  // Only a document still open in the session under its full name is read:
  // one the macro kept after it was closed gives E_FAIL and empty outputs.
  CATDocument* pInSession = nullptr;
  CATUnicodeString usFullName;
  // The order of the conditions matters, since || stops at the first one that holds: get_FullName
  // is not called on a null document, and the session is not searched with a name that could not
  // be read. The reset covers a search that failed after touching pInSession.
  if (!iDocument || FAILED(ScriptFullNameOf(iDocument, &usFullName)) ||
      FAILED(CATDocumentServices::GetDocumentInSession(usFullName, pInSession)))
    pInSession = nullptr;
  // Not finding the document is an expected case answered by E_FAIL below, so an error left behind
  // by the search is cleared before the PDM read starts.
  CATError::CATCleanLastError();
  HRESULT hr = E_FAIL;
  if (pInSession) {
    hr = KDNScriptUtil::Boundary("GetDrawingAttrValueFromPdm", [&]() -> HRESULT {
      return GetDrawingAttrValueFromPdm(pInSession, usAttributeName, &usValue, &usMessage);
    });
    KDN_CHECK_HR_TRACE(hr, "GetDrawingAttrValueFromPdm");
  }
  oValue = KDNScriptUtil::ToBSTR(usValue);
  oMessage = KDNScriptUtil::ToBSTR(usMessage);
  return hr;
}

// Works on a local copy of the handle because the util takes a pointer to a handle it may change,
// while the caller's is a const reference.
HRESULT KDNEScriptApiOnScriptTool::SetPdmData(const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::SetPdmData");
  KDN_TRACE("spIProduct:'", KDNTraceUtil::GetNodeString(spIProduct), "'");
  CATIProduct_var spIProductOfPart = spIProduct;
  KDN_CHECK_HR(KDNSyncUtil::SetPdmInformationToPsnFileNode(&spIProductOfPart),
               "KDNSyncUtil::SetPdmInformationToPsnFileNode");
  KDN_RETURN_OK;
}

// The PDM data is set through the part's product, so the part is resolved first; without a product
// the call fails and nothing is set.
HRESULT KDNEScriptApiOnScriptTool::SetPdmData(CATIAPart* iPart) {
  // The internal result is handed on as it is.
  return KDNScriptUtil::Boundary(
      "SetPdmData",
      [&]() -> HRESULT {
        CATIProduct_var spIProduct;
        KDN_CHECK_HR(ScriptProductOfPart(iPart, &spIProduct), "ProductOfPart");
        return SetPdmData(spIProduct);
      },
      true);
}

// ---- lookups ----

HRESULT KDNEScriptApiOnScriptTool::GetPdmObjNode(const CATUnicodeString& usKey, KDNIPdmObjNode_var* pspNode) {
  // Looks the key up in the global PDM node container. A success promises a non-null *pspNode; a
  // missing container, an unknown key and a node of another kind are all failures.
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPdmObjNode");
  KDN_CHECK_ASSERT(usKey.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspNode != NULL);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bFound = FALSE;
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usKey, &spIPdmNode, &bFound), "spIPdmNodeCont->GetPdmNodeByKey");
  // Success is judged by the handle alone; bFound is there because the call asks for it.
  KDN_CHECK_VAR(spIPdmNode);
  *pspNode = KDNIPdmObjNode_var(spIPdmNode);
  // A node can be found and still not offer the KDNIPdmObjNode interface. It is refused here,
  // after *pspNode has become null.
  KDN_CHECK_VAR(*pspNode);
  KDN_RETURN_OK;
}

// The macro lookups below follow the same shape: check the arguments, find the node into a local
// handle, bind it to the macro's object as the last step. A lookup that fails therefore leaves
// that object on the node it stood for before.
HRESULT KDNEScriptApiOnScriptTool::GetPdmObjNode(const CATBSTR& iKey, KDNIAScriptObjNode*& ioObjNode) {
  return KDNScriptUtil::Boundary("GetPdmObjNode", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPdmObjNode");
    // Although ioObjNode is a reference to a pointer, it is not reassigned. The macro has to
    // supply an existing object node.
    KDN_CHECK_ASSERT(ioObjNode != NULL);
    const CATUnicodeString usKey = CATBuildFromBSTR(iKey);
    KDN_CHECK_ASSERT(usKey.GetLengthInChar() > 0);
    KDNIPdmObjNode_var spNode;
    KDN_CHECK_HR(GetPdmObjNode(usKey, &spNode), "GetPdmObjNode");
    return KDNScriptBindObjNode(ioObjNode, spNode);
  });
}

// Works in two stages: the file name is turned into the info string used for PDM files, then the
// load manager is asked either by the file name or by that string. Only the file name taken from
// the path enters the search, so the directory does not tell two files of the same name apart.
HRESULT KDNEScriptApiOnScriptTool::GetPdmObjNodeByFileName(const CATUnicodeString& usPath,
                                                                   KDNIPdmObjNode_var* pspNode) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPdmObjNodeByFileName");
  KDN_CHECK_ASSERT(usPath.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspNode != NULL);
  CATUnicodeString usFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName), "KDNFileUtil::GetFileNameFromPathString");
  CATUnicodeString usInfo;
  // For these extensions the info string is put together here and not by GetPdmFileObjInfo: the
  // name without its extension, a slash and the PDM type of one fixed file class. For "list.xlsx"
  // usName is "list", and with a type T usInfo becomes "list/T".
  if (KDNFileUtil::FileHasExtension(usFileName, "xls") || KDNFileUtil::FileHasExtension(usFileName, "xlsx") ||
      KDNFileUtil::FileHasExtension(usFileName, "txt")) {
    CATUnicodeString usName, usType;
    KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usName),
                 "KDNFileUtil::GetFileNameWithoutExtension");
    KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaFileClassInfo(static_cast<KDNCatiaFileClass>(6), &usType, nullptr,
                                                          nullptr, KDN_BOM_TYPE_NONBOM),
                 "KDNPdmSessionUtil::GetCatiaFileClassInfo");
    usInfo = usName + "/" + usType;
  } else {
    KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usInfo), "KDNInfoUtil::GetPdmFileObjInfo");
  }
  KDN_TRACE("FileName:' ", usFileName, "', usPdmFileObjInfo:'", usInfo, "'");
  KDNIPdmNode_var spFile;
  // With independent native file names the file name itself is the search key and usInfo serves
  // the trace only; otherwise usInfo is the key. usInfo is built before this choice, so a failure
  // there ends the lookup in either mode.
  if (KDNPdmSessionUtil::IndependentNativeFileName()) {
    KDN_CHECK_HR(g_KDNLoadManager.GetPdmFileForFileName(KDNIPdmUpdCtx_var(), usFileName, &spFile, LINK_INFO_DEFAULT),
                 "g_KDNLoadManager.GetPdmFileForFileName");
  } else {
    KDN_CHECK_HR(g_KDNLoadManager.GetPdmFileForPdmObjName(KDNIPdmUpdCtx_var(), usInfo, &spFile, FALSE,
                                                          LINK_INFO_DEFAULT),
                 "g_KDNLoadManager.GetPdmFileForPdmObjName");
  }
  *pspNode = KDNIPdmObjNode_var(spFile);
  // Refuses both a search that succeeded without delivering a file and a file that lacks the
  // object node interface.
  KDN_CHECK_VAR(*pspNode);
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::GetPdmObjNodeByFileName(const CATBSTR& iFilePath, KDNIAScriptObjNode*& ioObjNode) {
  return KDNScriptUtil::Boundary("GetPdmObjNodeByFileName", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPdmObjNodeByFileName");
    KDN_CHECK_ASSERT(ioObjNode != NULL);
    const CATUnicodeString usPath = CATBuildFromBSTR(iFilePath);
    KDN_CHECK_ASSERT(usPath.GetLengthInChar() > 0);
    KDNIPdmObjNode_var spNode;
    KDN_CHECK_HR(GetPdmObjNodeByFileName(usPath, &spNode), "GetPdmObjNodeByFileName");
    return KDNScriptBindObjNode(ioObjNode, spNode);
  });
}

// Serves the product and the part lookup. The link writes its file object straight into *pspNode,
// so the caller should pass a handle of its own and read it only after a success.
HRESULT KDNEScriptApiOnScriptTool::GetPdmObjNodeByProduct(const CATIProduct_var& spIProduct,
                                                                  KDNIPdmObjNode_var* pspNode) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPdmObjNodeByProduct");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pspNode != NULL);
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExists = FALSE;
  KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExists, nullptr, nullptr, pspNode),
               "spILinkToKdn->CorrespondingPdmNodesExist");
  // For a lookup a missing link is a failure, whereas the attribute read answers it with S_FALSE
  // and a message. A link that exists without a file object passes here and is refused by the null
  // check at the start of KDNScriptBindObjNode.
  if (!bExists) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::GetPdmObjNodeByProduct(CATIAProduct* iProduct, KDNIAScriptObjNode*& ioObjNode) {
  return KDNScriptUtil::Boundary("GetPdmObjNodeByProduct", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPdmObjNodeByProduct");
    KDN_CHECK_ASSERT(ioObjNode != NULL);
    // Tested apart from the product handle below, so that a null argument and an object that is no
    // product fail on different conditions.
    KDN_CHECK_ASSERT(iProduct != NULL);
    CATIProduct_var spIProduct = ScriptProductOf(iProduct);
    KDN_CHECK_VAR(spIProduct);
    KDNIPdmObjNode_var spNode;
    KDN_CHECK_HR(GetPdmObjNodeByProduct(spIProduct, &spNode), "GetPdmObjNodeByProduct");
    return KDNScriptBindObjNode(ioObjNode, spNode);
  });
}

// Takes the way over the product, so a part and its product lead to the same PDM file object.
HRESULT KDNEScriptApiOnScriptTool::GetPdmObjNodeByPart(CATIAPart* iPart, KDNIAScriptObjNode*& ioObjNode) {
  return KDNScriptUtil::Boundary("GetPdmObjNodeByPart", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPdmObjNodeByPart");
    KDN_CHECK_ASSERT(iPart != NULL);
    KDN_CHECK_ASSERT(ioObjNode != NULL);
    CATIProduct_var spIProduct;
    KDN_CHECK_HR(ScriptProductOfPart(iPart, &spIProduct), "ProductOfPart");
    KDNIPdmObjNode_var spNode;
    KDN_CHECK_HR(GetPdmObjNodeByProduct(spIProduct, &spNode), "GetPdmObjNodeByProduct");
    return KDNScriptBindObjNode(ioObjNode, spNode);
  });
}

// Goes by the document's file name and not by the KDNIDrawing interface that the attribute read
// uses. The search uses the info string; the choice by IndependentNativeFileName belongs to
// GetPdmObjNodeByFileName alone.
HRESULT KDNEScriptApiOnScriptTool::GetPdmObjNodeByDrawingDoc(CATDocument* pDocument,
                                                                     KDNIPdmObjNode_var* pspNode) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPdmObjNodeByDrawingDoc");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pspNode != NULL);
  CATUnicodeString usFileName, usInfo;
  (void)KDNFileUtil::GetFileName(pDocument, &usFileName);
  KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usInfo), "KDNInfoUtil::GetPdmFileObjInfo");
  KDNIPdmNode_var spFile;
  KDN_CHECK_HR(g_KDNLoadManager.GetPdmFileForPdmObjName(KDNIPdmUpdCtx_var(), usInfo, &spFile, FALSE, LINK_INFO_DEFAULT),
               "g_KDNLoadManager.GetPdmFileForPdmObjName");
  *pspNode = KDNIPdmObjNode_var(spFile);
  KDN_CHECK_VAR(*pspNode);
  KDN_RETURN_OK;
}

// The document has to be open in the session under its full name. The CATDocument found there, not
// the macro's automation object, is what the overload above needs.
HRESULT KDNEScriptApiOnScriptTool::GetPdmObjNodeByDrawingDoc(CATIADocument* iDocument,
                                                             KDNIAScriptObjNode*& ioObjNode) {
  return KDNScriptUtil::Boundary("GetPdmObjNodeByDrawingDoc", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPdmObjNodeByDrawingDoc");
    KDN_CHECK_ASSERT(iDocument != NULL);
    KDN_CHECK_ASSERT(ioObjNode != NULL);
    CATUnicodeString usFullName;
    KDN_CHECK_HR(ScriptFullNameOf(iDocument, &usFullName), "iDocument->get_FullName");
    CATDocument* pInSession = nullptr;
    KDN_CHECK_HR(CATDocumentServices::GetDocumentInSession(usFullName, pInSession),
                 "CATDocumentServices::GetDocumentInSession");
    // A search that reports success without a document is refused as well.
    KDN_CHECK_ASSERT(pInSession != NULL);
    KDNIPdmObjNode_var spNode;
    KDN_CHECK_HR(GetPdmObjNodeByDrawingDoc(pInSession, &spNode), "GetPdmObjNodeByDrawingDoc");
    return KDNScriptBindObjNode(ioObjNode, spNode);
  });
}
