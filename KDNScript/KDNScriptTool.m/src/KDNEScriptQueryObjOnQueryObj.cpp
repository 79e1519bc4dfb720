// The query object a macro holds.

#include "KDNEScriptQueryObjOnQueryObj.h"

#include <memory>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATSafeArray.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNEScriptApiOnScriptTool.h"
#include "KDNEScriptObjNodeOnObjNode.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIScriptObjNode.h"
#include "KDNMessageUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNScriptUtil.h"
#include "KDNUserInterfaceUtil.h"

// Collects a type and named attribute conditions, sends them to the PDM server as one query and
// keeps the objects found for the macro to fetch. The public methods taking automation strings
// convert their arguments and run the work through KDNScriptUtil::Boundary. SetType and at least
// one AddAttribute must come before Execute, which fills m_QueryResultObjects; the result methods
// then read that list. Condition names and values sit in two parallel lists in which the same
// position belongs to the same condition.
CATImplementClass(KDNEScriptQueryObjOnQueryObj, Implementation, CATBaseObject, CATNull);
CATImplementBOA(KDNIAScriptQueryObj, KDNEScriptQueryObjOnQueryObj);
CATImplementBOA(KDNIScriptQueryObj, KDNEScriptQueryObjOnQueryObj);

KDNEScriptQueryObjOnQueryObj::KDNEScriptQueryObjOnQueryObj() {}
KDNEScriptQueryObjOnQueryObj::~KDNEScriptQueryObjOnQueryObj() {
  // The value list holds plain pointers that this object owns, and RemoveAll drops the pointers
  // without deleting what they point to. CATIA lists count from 1, hence the loop bounds.
  for (int i = 1; i <= m_AttributeValues.Size(); i++) delete m_AttributeValues[i];
  m_AttributeValues.RemoveAll();
  m_AttributeNames.RemoveAll();
}

// An empty type is refused and leaves the type set before in place. Conditions and earlier results
// are not touched, so one object can run the same conditions against another type.
HRESULT KDNEScriptQueryObjOnQueryObj::SetType(const CATUnicodeString& usType) {
  KDN_DEBUG_SCOPE("KDNEScriptQueryObjOnQueryObj::SetType");
  KDN_CHECK_ASSERT(usType.GetLengthInChar() > 0);
  m_usType = usType;
  KDN_RETURN_OK;
}

HRESULT KDNEScriptQueryObjOnQueryObj::SetType(const CATBSTR& iType) {
  return KDNScriptUtil::Boundary("SetType", [&] { return SetType(CATBuildFromBSTR(iType)); });
}

// Adds a condition or replaces the value of one with the same name. Adding A, B and then A again
// leaves two conditions, with A still at position 1 and holding the newer value. The name must not
// be empty, while an empty value is not refused here.
HRESULT KDNEScriptQueryObjOnQueryObj::AddAttribute(const CATUnicodeString& usAttrName,
                                                   const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNEScriptQueryObjOnQueryObj::AddAttribute");
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar());
  // Locate gives the position counted from 1, or 0 when the name is new.
  const int iPosition = m_AttributeNames.Locate(usAttrName);
  if (iPosition > 0) {
    // The condition keeps its place and takes the new value.
    KDNAttributeValuesContainer* pValue = m_AttributeValues[iPosition];
    KDN_CHECK_ASSERT(pValue != NULL);
    KDN_CHECK_HR(pValue->SetAttributeValue(usValue), "pValue->SetAttributeValue");
    KDN_RETURN_OK;
  }
  // The unique_ptr frees the container if SetAttributeValue fails and the method returns early.
  // Nothing has been appended by then, so both lists keep the same length.
  std::unique_ptr<KDNAttributeValuesContainer> pValue(new KDNAttributeValuesContainer());
  KDN_CHECK_HR(pValue->SetAttributeValue(usValue), "pValue->SetAttributeValue");
  pValue->SetIsSingleAttributeValue(TRUE, FALSE);
  m_AttributeNames.Append(usAttrName);
  // From here the list owns the container, and the destructor deletes it.
  m_AttributeValues.Append(pValue.release());
  KDN_RETURN_OK;
}

HRESULT KDNEScriptQueryObjOnQueryObj::AddAttribute(const CATBSTR& iAttrName, const CATBSTR& iValue) {
  return KDNScriptUtil::Boundary(
      "AddAttribute", [&] { return AddAttribute(CATBuildFromBSTR(iAttrName), CATBuildFromBSTR(iValue)); });
}

// Does the work of Execute. It sets *pbCollected once the server's messages are in the outputs,
// which tells Execute whether they are worth handing on even if a later step fails.
HRESULT KDNEScriptQueryObjOnQueryObj::ExecuteInternal(CATUnicodeString* pusMessages, bool* pbHasWarning,
                                                      bool* pbHasError, bool* pbCollected) {
  KDN_DEBUG_SCOPE("KDNEScriptQueryObjOnQueryObj::Execute");
  // These checks come before the old results are cleared, so a call refused for a missing type or
  // condition leaves the previous result list as it was.
  KDN_CHECK_ASSERT(m_usType.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(m_AttributeNames.Size() > 0);
  KDN_CHECK_ASSERT(m_AttributeNames.Size() == m_AttributeValues.Size());
  (void)KDNUserInterfaceUtil::EmptyInfoListDialog();
  // Clears an error left by earlier work, so that the one read after the query belongs to the
  // query.
  CATError::CATCleanLastError();
  // Emptied before sending, so a run that fails later shows no results instead of those of the run
  // before.
  m_QueryResultObjects.RemoveAll();

  KDNDialogObjContainer DialogObjectContainer;
  KDN_CHECK_HR(DialogObjectContainer.SetAttributeNamesList(m_AttributeNames),
               "DialogObjectContainer.SetAttributeNamesList");
  KDN_CHECK_HR(DialogObjectContainer.SetAttributeValuesList(m_AttributeValues),
               "DialogObjectContainer.SetAttributeValuesList");
  KDN_CHECK_HR(DialogObjectContainer.SetClass(m_usType), "DialogObjectContainer.SetClass");
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);

  CATIDOMDocument_var spResponse;
  // The result is not checked at once, because the messages must be collected for a failed query
  // too.
  const HRESULT hrQuery = spICommunicationServicesOnComm->Query(DialogObjectContainer, &spResponse, FALSE, "");
  // Taken before the messages are collected, so that an error raised there cannot stand in for the
  // query's own. The reference obtained here is either released below or passed on with the
  // return.
  CATError* pQueryError = FAILED(hrQuery) ? CATError::CATGetLastError(hrQuery) : nullptr;
  KDN_CHECK_HR(KDNEScriptApiOnScriptTool::GetCombinedMessage(pusMessages, pbHasError, pbHasWarning),
               "KDNEScriptApiOnScriptTool::GetCombinedMessage");
  *pbCollected = true;
  // A failed query that produced an error or warning message counts as a successful call: the
  // macro gets S_OK, a result count of 0 and the flags to look at. Without such a message the
  // failure itself is returned, with its error object if there is one.
  if (FAILED(hrQuery)) {
    if (*pbHasError || *pbHasWarning) {
      KDN_TRACE("the query failed; the macro reads why from the messages");
      if (pQueryError) pQueryError->Release();
      KDN_RETURN_OK;
    }
    if (pQueryError) return CATError::GetReturn(2, pQueryError, nullptr, __FILE__, __LINE__);
    KDN_CHECK_HR(hrQuery, "spICommunicationServicesOnComm->Query");
  }
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var ReadObjects;
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spResponse, &ReadObjects, nullptr, "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  CATListValCATBaseUnknown_var NewRepNodes;
  KDN_CHECK_HR(KDNRepTreeUtil::CreateRepNodes(ReadObjects, &NewRepNodes), "KDNRepTreeUtil::CreateRepNodes");
  // Stored last, after the graph and the tree nodes have been updated, so a failure in either step
  // leaves the result list empty.
  m_QueryResultObjects = ReadObjects;
  KDN_RETURN_OK;
}

HRESULT KDNEScriptQueryObjOnQueryObj::Execute(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning,
                                              CAT_VARIANT_BOOL& oHasError) {
  CATUnicodeString usMessages;
  bool bHasWarning = false, bHasError = false, bCollected = false;
  const HRESULT hr = KDNScriptUtil::Boundary(
      "Execute", [&] { return ExecuteInternal(&usMessages, &bHasWarning, &bHasError, &bCollected); });
  // The server's messages reach the macro also when the query fails after
  // they were collected; a query refused before it was sent leaves the
  // outputs as they were.
  if (SUCCEEDED(hr) || bCollected) {
    oMessages = KDNScriptUtil::ToBSTR(usMessages);
    oHasWarning = KDNScriptUtil::ToVariantBool(bHasWarning);
    oHasError = KDNScriptUtil::ToVariantBool(bHasError);
  }
  return hr;
}

// Gives 0 before the first Execute and after a run that failed once it had started.
HRESULT KDNEScriptQueryObjOnQueryObj::get_ResultCount(CATLONG& oCount) {
  oCount = m_QueryResultObjects.Size();
  return S_OK;
}

// Binds an object node the macro already holds to one result; it creates none, so a null ioObjNode
// is refused. With three results, indexes 1 to 3 are accepted while 0 and 4 fail.
HRESULT KDNEScriptQueryObjOnQueryObj::GetResult(CATLONG iIndex, KDNIAScriptObjNode*& ioObjNode) {
  return KDNScriptUtil::Boundary("GetResult", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptQueryObjOnQueryObj::GetResult");
    KDN_CHECK_ASSERT(ioObjNode);
    // Results are numbered from 1; below 1 is as far outside as above.
    if (iIndex < 1)
      return KDNErrorUtil::AssertionFailedReturn("iIndex <= m_QueryResultObjects.Size()", __FILE__, __LINE__);
    KDN_CHECK_ASSERT(iIndex <= m_QueryResultObjects.Size());
    // The macro's object must be an object node before a result is taken.
    KDNIScriptObjNode* pScriptObjNode = nullptr;
    // Only tests that the object offers the internal interface. The reference gained is given back
    // at once, since the macro's own reference keeps the object alive.
    if (FAILED(ioObjNode->QueryInterface(IID_KDNIScriptObjNode, reinterpret_cast<void**>(&pScriptObjNode))) ||
        !pScriptObjNode) {
      CATError::CATCleanLastError();
      return KDNErrorUtil::AssertionFailedReturn("pScriptObjNode", __FILE__, __LINE__);
    }
    pScriptObjNode->Release();
    KDNIPdmObjNode_var spObjNode(m_QueryResultObjects[iIndex]);
    KDN_CHECK_VAR(spObjNode);
    return KDNScriptBindObjNode(ioObjNode, spObjNode, true);
  });
}

// Fills the macro's array with one new object node for each result, in result order. The array
// must already have exactly as many elements as there are results: three results need a size of
// three. With no results it succeeds and leaves the array alone, whatever its size.
HRESULT KDNEScriptQueryObjOnQueryObj::FillResultArray(CATSafeArrayVariant& ioObjNodes) {
  KDN_DEBUG_SCOPE("KDNEScriptQueryObjOnQueryObj::GetQueryResultArray");
  if (m_QueryResultObjects.Size() == 0) KDN_RETURN_OK;
  int iSize = 0;
  KDN_CHECK_HR(ConvertSafeArrayVariant(&ioObjNodes, nullptr, &iSize), "ConvertSafeArrayVariant");
  if (iSize != m_QueryResultObjects.Size())
    return KDNErrorUtil::HResultFailedReturn(E_FAIL, "ProcessRetrievedObjNodes", __FILE__, __LINE__);
  // The nodes are gathered here first, so the array is filled only once every wrapper exists. On
  // an early exit ReleaseBuffer gives back those made so far.
  std::vector<CATBaseDispatch*> Buffer;
  auto ReleaseBuffer = [&Buffer] {
    for (CATBaseDispatch* p : Buffer) p->Release();
    Buffer.clear();
  };
  for (int i = 1; i <= m_QueryResultObjects.Size(); i++) {
    KDNIPdmObjNode_var spPdmObjNode(m_QueryResultObjects[i]);
    if (!spPdmObjNode) {
      ReleaseBuffer();
      KDN_CHECK_VAR(spPdmObjNode);
    }
    KDNEScriptObjNodeOnObjNode* pScriptObjNodeOnScriptTool = new KDNEScriptObjNodeOnObjNode(spPdmObjNode);
    KDNIAScriptObjNode* pAutomation = nullptr;
    const HRESULT hr =
        pScriptObjNodeOnScriptTool->QueryInterface(IID_KDNIAScriptObjNode, reinterpret_cast<void**>(&pAutomation));
    // The wrapper starts with one reference and QueryInterface adds another. Dropping the first
    // leaves the one in pAutomation, or destroys the wrapper if the query for the interface
    // failed.
    pScriptObjNodeOnScriptTool->Release();
    if (FAILED(hr) || !pAutomation) {
      ReleaseBuffer();
      KDN_CHECK_HR(E_FAIL, "pScriptObjNodeOnScriptTool->QueryInterface");
    }
    Buffer.push_back(static_cast<CATIABase*>(pAutomation));
  }
  // The array takes over the references of the buffer.
  const HRESULT hrFill = FillSafeArrayVariant(Buffer.data(), static_cast<int>(Buffer.size()), &ioObjNodes);
  // Only a failed fill releases the buffer; after a success these references belong to the array,
  // and releasing them here would leave it with dangling pointers.
  if (FAILED(hrFill)) {
    ReleaseBuffer();
    KDN_CHECK_HR(hrFill, "FillSafeArrayVariant");
  }
  KDN_RETURN_OK;
}

HRESULT KDNEScriptQueryObjOnQueryObj::GetQueryResultArray(CATSafeArrayVariant& ioObjNodes) {
  return KDNScriptUtil::Boundary("GetQueryResultArray", [&] { return FillResultArray(ioObjNodes); });
}
