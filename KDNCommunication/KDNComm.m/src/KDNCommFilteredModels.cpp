// Filtered models for part sets: the CAD models of many parts, asked for in
// one request or cut into parallel requests that one run of the SOAP client
// carries, one response document per request.

#include "CATIProduct.h"
#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNXmlUtil.h"

namespace {

// The action of the transport and the file names, and the request function.
const char* const kFilteredModelsAction = "GetFilteredModelsForPartSet";
const char* const kFilteredModelsFunction = "getFilteredModelsForPartSet";
// The bucket count of the request attributes.
const int kFilteredModelsAttrTableSize = 10;

// The request attributes: a string table owning its values.
struct FilteredModelsAttrTable {
  CATHashTabKDNHashTableStringValue Table;
  FilteredModelsAttrTable()
      : Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, kFilteredModelsAttrTableSize) {}
  ~FilteredModelsAttrTable() { KDNHashTableUtil::RemoveAll(&Table, 1); }
  FilteredModelsAttrTable(const FilteredModelsAttrTable&) = delete;
  FilteredModelsAttrTable& operator=(const FilteredModelsAttrTable&) = delete;
};

// The position of the last part of chunk j (0..c) when n parts are cut into c
// consecutive chunks: n*j/c rounded down, exact for any int n, j and c (the
// product is taken in 64 bits). Chunk j holds the parts after the end of
// chunk j-1 up to its own end; the ends grow with j and the last is n.
int FilteredModelsChunkEnd(int iNodeCount, int iChunk, int iChunkCount) {
  return static_cast<int>(static_cast<long long>(iNodeCount) * iChunk / iChunkCount);
}

// The request of one chunk of parts: a container holding the parts, written
// by the request builder. The first part's node stands for the request's
// node; the payload only uses the container's parts.
HRESULT FilteredModelsRequest(const CATListValCATBaseUnknown_var& ChunkNodes,
                              const KDNINodeAttributes_var& spINodeAttributesOnFirstNode,
                              const CATUnicodeString& usInformation, CATHashTabKDNHashTableStringValue* pAttributes,
                              CATUnicodeString* pusRequest) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::FilteredModelsRequest");
  KDNDialogObjContainer PartContainer;
  HRESULT hr = PartContainer.SetKdnNodeList(ChunkNodes);
  KDN_CHECK_HR(hr, "PartContainer.SetKdnNodeList");
  hr = KDNXmlUtil::CreateRequestXml(kFilteredModelsFunction, spINodeAttributesOnFirstNode, PartContainer, pusRequest,
                                    CATIProduct_var(), usInformation, KDNINodeAttributes_var(), CATUnicodeString(),
                                    pAttributes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CreateRequestXml");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::GetFilteredModelsForPartSet(
    const CATListValCATBaseUnknown_var& PdmNodes, int NumberOfParallelRequests, const CATBoolean& bIgnore,
    CATListValCATBaseUnknown_var* pResponseXmlDocuments, CATUnicodeString* pusFilter) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::GetFilteredModelsForPartSet", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetFilteredModelsForPartSet");
    KDN_CHECK_ASSERT(PdmNodes.Size() > 0);
    KDN_CHECK_ASSERT(pResponseXmlDocuments != NULL);
    KDN_CHECK_ASSERT(NumberOfParallelRequests > 0);
    pResponseXmlDocuments->RemoveAll();

    const KDNINodeAttributes_var spINodeAttributesOnFirstNode = PdmNodes[1];
    KDN_CHECK_VAR(spINodeAttributesOnFirstNode);
    const CATUnicodeString usInformation = bIgnore ? "ignoreRepType" : "";

    FilteredModelsAttrTable Attributes;
    HRESULT hr = S_OK;
    if (pusFilter) {
      KDNHashTableStringValue* pValue = new KDNHashTableStringValue("FilterNonBomRepTypes", *pusFilter);
      hr = KDNHashTableUtil::Insert(pValue, &Attributes.Table, 1, 0);
      if (FAILED(hr)) delete pValue;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }

    // Every request is built before anything is sent: a part set that
    // cannot be written as a whole is not asked for in part.
    const int RequestCount = NumberOfParallelRequests;
    CATUnicodeString usSingleRequest;
    CATListValCATUnicodeString RequestParts;
    if (RequestCount == 1) {
      hr = FilteredModelsRequest(PdmNodes, spINodeAttributesOnFirstNode, usInformation, &Attributes.Table,
                                 &usSingleRequest);
      KDN_CHECK_HR(hr, "FilteredModelsRequest");
    } else {
      const int NodeCount = PdmNodes.Size();
      for (int j = 1; j <= RequestCount; j++) {
        CATListValCATBaseUnknown_var ChunkNodes;
        const int First = FilteredModelsChunkEnd(NodeCount, j - 1, RequestCount) + 1;
        const int Last = FilteredModelsChunkEnd(NodeCount, j, RequestCount);
        for (int i = First; i <= Last; i++) ChunkNodes.Append(PdmNodes[i]);
        KDN_TRACE("request ", j, " of ", RequestCount, ": parts ", First, " to ", Last);
        CATUnicodeString usPart;
        hr = FilteredModelsRequest(ChunkNodes, spINodeAttributesOnFirstNode, usInformation, &Attributes.Table, &usPart);
        KDN_CHECK_HR(hr, "FilteredModelsRequest");
        RequestParts.Append(usPart);
      }
    }

    hr = StartSoapRequest(kFilteredModelsAction, usSingleRequest, FALSE, RequestCount, RequestParts);
    KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");

    // One document per request, in request order (a single request: its
    // unnumbered response); each is kept as soon as it is read.
    const int FirstPart = RequestCount == 1 ? 0 : 1;
    const int LastPart = RequestCount == 1 ? 0 : RequestCount;
    for (int i = FirstPart; i <= LastPart; i++) {
      CATIDOMDocument_var spIDOMDocumentOnResponse;
      hr = GetSoapResponse(kFilteredModelsAction, &spIDOMDocumentOnResponse, NULL, FALSE, FALSE, NULL, i, NULL, FALSE);
      KDN_CHECK_HR(hr, "GetSoapResponse");
      pResponseXmlDocuments->Append(spIDOMDocumentOnResponse);
    }
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::GetFilteredModelsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes,
                                                                     const CATBoolean& bIgnore,
                                                                     CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                                     CATUnicodeString* pusFilter) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::GetFilteredModelsForPartSet", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetFilteredModelsForPartSet");
    KDN_CHECK_ASSERT(PdmNodes.Size() > 0);
    // A response nobody can take is not asked for.
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    CATListValCATBaseUnknown_var ResponseXmlDocuments;
    HRESULT hr = GetFilteredModelsForPartSet(PdmNodes, 1, bIgnore, &ResponseXmlDocuments, pusFilter);
    KDN_CHECK_HR(hr, "GetFilteredModelsForPartSet");
    KDN_CHECK_ASSERT(ResponseXmlDocuments.Size() == 1);
    *pspIDOMDocumentOnResponse = ResponseXmlDocuments[1];
    KDN_CHECK_VAR(*pspIDOMDocumentOnResponse);
    KDN_RETURN_OK;
  });
}
