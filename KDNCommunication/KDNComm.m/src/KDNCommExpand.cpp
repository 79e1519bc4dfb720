// Expansion requests: the objects and relations next to PDM nodes along one
// relation, over several levels, in the neighbourhood of a node, along a
// custom-expand PDM tree or as a server method decides. Also the road every
// synchronous request of this family takes once it is built.

#include "CATIProduct.h"
#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The bucket count of the request attributes of a multi-level expansion.
const int kExpandAttrTableSize = 10;

// The request attributes of a multi-level expansion: a string table owning
// its values.
struct ExpandRequestAttrTable {
  // The table holds pointers to heap-allocated values, so whatever is inserted successfully stays
  // alive until the destructor below removes it.
  CATHashTabKDNHashTableStringValue Table;
  ExpandRequestAttrTable()
      : Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, kExpandAttrTableSize) {}
  // Runs on each way out of the scope that holds the struct, early returns of the check macros
  // included, so no exit needs its own clean-up. The entries go before the table member itself is
  // destroyed.
  ~ExpandRequestAttrTable() { KDNHashTableUtil::RemoveAll(&Table, 1); }
  // A copy would hold the same value pointers, and both destructors would then remove them. Pass
  // the struct by reference, or its Table by address.
  ExpandRequestAttrTable(const ExpandRequestAttrTable&) = delete;
  ExpandRequestAttrTable& operator=(const ExpandRequestAttrTable&) = delete;
};

}  // namespace

// Sends a request whose XML is already complete and reads its answer in the same call. The action
// name goes to both steps and has to be the same in both. There is no guard here: the public
// methods of this family call it from inside their own KDNCommGuarded block.
HRESULT KDNECommunicationServicesOnComm::SendBuiltRequestAndRead(
    const CATUnicodeString& usAction, const CATUnicodeString& usRequestXml,
    CATIDOMDocument_var* pspIDOMDocumentOnResponse, KDNIPsnNode_var* pspIPsnNodeForMessages,
    CATBoolean bSuppressMessages, CATUnicodeString* pusServerResponseInfo, CATBaseUnknown_var* pspIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SendBuiltRequestAndRead");
  // Tests the pointer to the caller's variable, not whether that variable already holds a
  // document. The public methods make the same test earlier, before they spend work on building
  // the request.
  KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
  HRESULT hr = StartSoapRequest(usAction, usRequestXml, FALSE, 1, CATListValCATUnicodeString());
  // A failed start is traced and does not end the method. The next statement overwrites hr, so the
  // caller gets the result of reading the response, not that of the start.
  KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");
  hr = GetSoapResponse(usAction, pspIDOMDocumentOnResponse, pspIPsnNodeForMessages, bSuppressMessages, FALSE,
                       pusServerResponseInfo, 0, pspIPdmUpdCtx, FALSE);
  KDN_CHECK_HR(hr, "GetSoapResponse");
  KDN_RETURN_OK;
}

// Expands a list of PDM nodes along the relation described by the dialog container. The work has
// two steps, building the XML text and then exchanging it, and a failure in the first means that
// nothing is sent.
HRESULT KDNECommunicationServicesOnComm::Expand(const CATListValCATBaseUnknown_var& PdmNodes,
                                                const KDNDialogObjContainer& DialogObjContainer,
                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                CATBoolean bSuppressMessages, CATBoolean bOneObjectPerNode,
                                                const CATUnicodeString& usAdditionalInformation) {
  // The check and return macros inside the lambda leave the lambda, not the method. Their HRESULT
  // goes to KDNCommGuarded, and what that returns is what the caller sees. The parameters are
  // captured by reference, so the lambda must not be kept beyond this call.
  return KDNCommGuarded("KDNECommunicationServicesOnComm::Expand", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Expand");
    // A response nobody can take is not asked for.
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    CATUnicodeString usRequest;
    // The empty node attributes fill the place of a neighbour node, which only ExpandNeighborhood
    // uses. The NULL is the place of the extra request attributes, which the node-list form of
    // MultiExpand fills.
    HRESULT hr = GetRequestXmlString("Expand", PdmNodes, DialogObjContainer, &usRequest, KDNINodeAttributes_var(),
                                     bOneObjectPerNode, NULL, usAdditionalInformation);
    KDN_CHECK_HR(hr, "GetRequestXmlString");
    // The NULL arguments stand for the node for messages, the server's response information and
    // the update context, in that order. An expansion has none of them to offer.
    hr = SendBuiltRequestAndRead("Expand", usRequest, pspIDOMDocumentOnResponse, NULL, bSuppressMessages, NULL, NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}

// The same request for one object that is known by its attributes instead of by a PDM node. With a
// single object there is no choice of one object per node, and this form of the request builder
// takes no table of extra attributes.
HRESULT KDNECommunicationServicesOnComm::Expand(const KDNINodeAttributes_var& spINodeAttributes,
                                                const KDNDialogObjContainer& DialogObjContainer,
                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                CATBoolean bSuppressMessages,
                                                const CATUnicodeString& usAdditionalInformation) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::Expand", [&]() -> HRESULT {
    // Both forms of Expand use this scope name, so the name alone does not tell which of them ran.
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Expand");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    CATUnicodeString usRequest;
    HRESULT hr = GetRequestXmlString("Expand", spINodeAttributes, DialogObjContainer, &usRequest,
                                     KDNINodeAttributes_var(), usAdditionalInformation);
    KDN_CHECK_HR(hr, "GetRequestXmlString");
    hr = SendBuiltRequestAndRead("Expand", usRequest, pspIDOMDocumentOnResponse, NULL, bSuppressMessages, NULL, NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}

// Differs from Expand in that the schema's settings for multi-level expansion are read and checked
// first. They can stop the call before a request is built, and one of them travels with the
// request as an attribute.
HRESULT KDNECommunicationServicesOnComm::MultiExpand(const CATListValCATBaseUnknown_var& PdmNodes,
                                                     const KDNDialogObjContainer& DialogObjContainer,
                                                     CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                     CATBoolean bSuppressMessages, CATBoolean bOneObjectPerNode,
                                                     const CATUnicodeString& usAdditionalInformation) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::MultiExpand", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::MultiExpand");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);

    // These starting values count if the schema call succeeds without setting them: 1 passes the
    // check below, and 0 is sent as the text "0".
    int ParallelRequests = 1;
    int NbNodesPerResponse = 0;
    HRESULT hr = KDNSchemaUtil::GetMultiLevelExpandInfo(&ParallelRequests, &NbNodesPerResponse);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetMultiLevelExpandInfo");
    // A multi-level expansion is one request with one response: the
    // transport cannot send it as parallel parts, and a count below 1 would
    // send nothing. Such a setting is the schema's fault, told to the user.
    if (ParallelRequests != 1) {
      // With a setting of 4, or of 0, the method ends here: the number goes into the trace and
      // into the error, and no request is built.
      KDN_TRACE("multiLevelExpand parallelRequests: ", ParallelRequests, " (only 1 is supported)");
      KDN_RETURN_ERROR(KDNMessageUtil::MultiLevelExpandParallelRequestsError(ParallelRequests));
    }

    // The server cuts its answer into portions of this many nodes; it is
    // sent also when it is 0.
    ExpandRequestAttrTable Attributes;
    CATUnicodeString usNbNodesPerResponse;
    // Request attributes are strings, so a setting of 200 is sent as "200".
    usNbNodesPerResponse.BuildFromNum(NbNodesPerResponse);
    // Until the insertion succeeds this pointer belongs to the method; afterwards the table owns
    // it and frees it in the destructor of Attributes.
    KDNHashTableStringValue* pValue = new KDNHashTableStringValue("NbNodesPerResponse", usNbNodesPerResponse);
    hr = KDNHashTableUtil::Insert(pValue, &Attributes.Table, 1, 0);
    // The delete has to come before the check, because the check leaves the lambda on failure and
    // the value, not being in the table, would leak. After a successful insertion a delete here
    // would free it twice.
    if (FAILED(hr)) delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");

    CATUnicodeString usRequest;
    // The table is handed over by address and stays owned by Attributes, which lives until the
    // lambda ends and so outlasts both the building and the exchange.
    hr = GetRequestXmlString("MultiExpand", PdmNodes, DialogObjContainer, &usRequest, KDNINodeAttributes_var(),
                             bOneObjectPerNode, &Attributes.Table, usAdditionalInformation);
    KDN_CHECK_HR(hr, "GetRequestXmlString");
    hr = SendBuiltRequestAndRead("MultiExpand", usRequest, pspIDOMDocumentOnResponse, NULL, bSuppressMessages, NULL,
                                 NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}

// The form for one object known by its attributes. It reads no schema settings itself and hands
// over no attribute table, so the check of the parallel requests and the NbNodesPerResponse entry
// belong to the node-list form alone.
HRESULT KDNECommunicationServicesOnComm::MultiExpand(const KDNINodeAttributes_var& spINodeAttributes,
                                                     const KDNDialogObjContainer& DialogObjContainer,
                                                     CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                     CATBoolean bSuppressMessages,
                                                     const CATUnicodeString& usAdditionalInformation) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::MultiExpand", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::MultiExpand");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    CATUnicodeString usRequest;
    HRESULT hr = GetRequestXmlString("MultiExpand", spINodeAttributes, DialogObjContainer, &usRequest,
                                     KDNINodeAttributes_var(), usAdditionalInformation);
    KDN_CHECK_HR(hr, "GetRequestXmlString");
    hr = SendBuiltRequestAndRead("MultiExpand", usRequest, pspIDOMDocumentOnResponse, NULL, bSuppressMessages, NULL,
                                 NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::ExpandNeighborhood(
    const KDNINodeAttributes_var& spINodeAttributesOnContextNode,
    const KDNINodeAttributes_var& spINodeAttributesOnSelectedNode, const KDNDialogObjContainer& DialogObjContainer,
    CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::ExpandNeighborhood", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ExpandNeighborhood");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    // The selected node is written as the neighbour of the context node.
    CATUnicodeString usRequest;
    // The order of the two nodes matters: the context node takes the place of the expanded object,
    // the selected node the place that the other requests leave empty. Both have the same type, so
    // the compiler would not notice an exchange.
    HRESULT hr = GetRequestXmlString("ExpandNeighborhood", spINodeAttributesOnContextNode, DialogObjContainer,
                                     &usRequest, spINodeAttributesOnSelectedNode, CATUnicodeString());
    KDN_CHECK_HR(hr, "GetRequestXmlString");
    hr = SendBuiltRequestAndRead("ExpandNeighborhood", usRequest, pspIDOMDocumentOnResponse, NULL, bSuppressMessages,
                                 NULL, NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}

// Builds its XML directly through KDNXmlUtil instead of GetRequestXmlString. The caller can pass
// neither additional information nor a wish to suppress messages.
HRESULT KDNECommunicationServicesOnComm::CustomExpand(const KDNINodeAttributes_var& spINodeAttributes,
                                                      const KDNDialogObjContainer& DialogObjContainer,
                                                      CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::CustomExpand", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CustomExpand");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    // The container's custom-expand tree follows the object; a container
    // without one cannot be written.
    CATUnicodeString usRequest;
    // The function name in the XML begins with a small letter, while the action name given to the
    // transport below begins with a capital. They are two separate strings; changing one does not
    // change the other.
    HRESULT hr = KDNXmlUtil::CreateRequestXml("customExpand", spINodeAttributes, DialogObjContainer, &usRequest,
                                              CATIProduct_var(), CATUnicodeString(), KDNINodeAttributes_var(),
                                              CATUnicodeString(), NULL);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CreateRequestXml");
    // The FALSE is the suppress flag, fixed here because the method has no parameter for it.
    hr = SendBuiltRequestAndRead("CustomExpand", usRequest, pspIDOMDocumentOnResponse, NULL, FALSE, NULL, NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::ExpandWithCustomExpandByCusMethod(
    const CATListValCATBaseUnknown_var& PdmNodes, const CATUnicodeString& usAdditionalInformation,
    CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::ExpandWithCustomExpandByCusMethod", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ExpandWithCustomExpandByCusMethod");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    // The server method decides what lies next to the nodes: each object
    // carries an empty relation.
    const KDNDialogObjContainer NoRelation;
    CATUnicodeString usRequest;
    // One object per node is fixed to TRUE here, whereas Expand and MultiExpand leave that choice
    // to their callers for a list of nodes.
    HRESULT hr = GetRequestXmlString("CustomExpandByCusMethod", PdmNodes, NoRelation, &usRequest,
                                     KDNINodeAttributes_var(), TRUE, NULL, usAdditionalInformation);
    KDN_CHECK_HR(hr, "GetRequestXmlString");
    // The action is CustomExpandByCusMethod, shorter than the name of this method, and it must
    // match the name the request was built with.
    hr = SendBuiltRequestAndRead("CustomExpandByCusMethod", usRequest, pspIDOMDocumentOnResponse, NULL, FALSE, NULL,
                                 NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}
