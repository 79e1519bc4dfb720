// The DOM document builder: parsing, new documents, writing.

#include <cstring>
#include <string>

#include "CATXMLDOMImpl.h"
#include "CATXMLSAXImpl.h"

CATImplementClass(CATXMLDOMDocumentBuilder, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIXMLDOMDocumentBuilder, CATXMLDOMDocumentBuilder);

namespace {

// The largest buffer a write to a string keeps for the next one.
constexpr size_t kKeptWriteBuffer = 256 * 1024;

// Both Parse methods end here. On failure oDocument is left untouched, so the callers must have
// set it to null beforehand.
HRESULT ParseInto(const CATXMLSource& iSource, CATIDOMDocument_var& oDocument, CATISAXErrorHandler* iHandler) {
  std::vector<CATXMLDiagnostic> diagnostics;
  xmlDocPtr doc = CATXMLCore::Parse(iSource, diagnostics);
  // Reported before the result is tested, so diagnostics gathered during a successful parse reach
  // the handler as well.
  CATXMLCore::Report(diagnostics, iSource.systemId, iHandler);
  if (!doc) return CATXMLCore::ParseFailure(diagnostics, iSource.systemId);
  // The component takes over the libxml2 tree and frees it in its destructor, so no xmlFreeDoc is
  // needed here.
  CATXMLDOMDocument* document = new CATXMLDOMDocument(doc);
  oDocument = static_cast<CATBaseUnknown*>(static_cast<CATIDOMDocument*>(document));
  // Gives back the reference held since construction; from here on the caller's handle keeps the
  // document alive.
  document->Release();
  return S_OK;
}

// r must lie between 1 and 63, because a shift by 64 is undefined. For example, 0x8000000000000001
// rotated by 1 gives 3.
inline unsigned long long Rotate(unsigned long long x, int r) { return (x << r) | (x >> (64 - r)); }

// Each step can be undone (a shifted xor, or a product with an odd constant), so two different
// inputs never give the same result. Zero stays zero.
inline unsigned long long Final(unsigned long long h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// MurmurHash3 (x64, 128 bits, seed 0) of the bytes.
void Murmur3(const unsigned char* iBytes, size_t iLength, unsigned long long oHash[2]) {
  const unsigned long long c1 = 0x87c37b91114253d5ull, c2 = 0x4cf5ad432745937full;
  unsigned long long h1 = 0, h2 = 0;
  const size_t blocks = iLength / 16;
  for (size_t i = 0; i < blocks; ++i) {
    unsigned long long k1, k2;
    // Copied rather than read through a cast pointer, since the bytes need not be aligned for a
    // 64-bit load.
    std::memcpy(&k1, iBytes + 16 * i, 8);
    std::memcpy(&k2, iBytes + 16 * i + 8, 8);
    k1 *= c1;
    k1 = Rotate(k1, 31);
    k1 *= c2;
    h1 ^= k1;
    h1 = Rotate(h1, 27);
    // The order matters: h1 takes in h2 from before this block, while h2 below takes in the h1
    // just updated.
    h1 += h2;
    h1 = h1 * 5 + 0x52dce729;
    k2 *= c2;
    k2 = Rotate(k2, 33);
    k2 *= c1;
    h2 ^= k2;
    h2 = Rotate(h2, 31);
    h2 += h1;
    h2 = h2 * 5 + 0x38495ab5;
  }
  // With 37 bytes there are 2 whole blocks, the tail starts at byte 32 and rest is 5.
  const unsigned char* tail = iBytes + 16 * blocks;
  const size_t rest = iLength & 15;
  if (rest) {
    // The zeros pad a short tail. With rest 11, k[0] gets 8 bytes and k[1] the other 3, followed
    // by five zero bytes.
    unsigned long long k[2] = {0, 0};
    std::memcpy(k, tail, rest);  // little-endian, as the reference reads its tail
    unsigned long long k1 = k[0], k2 = k[1];
    // Up to 8 bytes leave k2 zero, and mixing in a zero would not change h2.
    if (rest > 8) {
      k2 *= c2;
      k2 = Rotate(k2, 33);
      k2 *= c1;
      h2 ^= k2;
    }
    k1 *= c1;
    k1 = Rotate(k1, 31);
    k1 *= c2;
    h1 ^= k1;
  }
  // The length tells apart inputs whose padded tails are equal, such as "a" and "a" followed by a
  // zero byte.
  h1 ^= iLength;
  h2 ^= iLength;
  h1 += h2;
  h2 += h1;
  h1 = Final(h1);
  h2 = Final(h2);
  h1 += h2;
  h2 += h1;
  oHash[0] = h1;
  oHash[1] = h2;
}

}  // namespace

CATXMLDOMDocumentBuilder::CATXMLDOMDocumentBuilder() = default;
CATXMLDOMDocumentBuilder::~CATXMLDOMDocumentBuilder() = default;

// The options are checked before the file is opened, and oDocument is null after any failure. The
// entity resolver is accepted but not used.
HRESULT CATXMLDOMDocumentBuilder::Parse(const CATUnicodeString& iSystemId, CATIDOMDocument_var& oDocument,
                                        const CATListValCATUnicodeString& iOptionNames,
                                        const CATListValCATUnicodeString& iOptionValues,
                                        const CATISAXEntityResolver_var&,
                                        const CATISAXErrorHandler_var& iErrorHandler) {
  oDocument = nullptr;
  HRESULT hr = CATXMLCore::CheckReadOptions(iOptionNames, iOptionValues);
  if (FAILED(hr)) return hr;
  CATXMLSource source;
  std::string reason;
  if (!CATXMLCore::ReadFile(iSystemId.ConvertToStdString(), source, reason)) {
    // No parser has run at this point, so the read error is handed to the handler as a single
    // fatal diagnostic.
    CATXMLCore::Report({{CATXMLDiagnostic::Fatal, reason, 0, 0}}, source.systemId, iErrorHandler);
    return CATXMLCore::Failure(reason, source.systemId);
  }
  return ParseInto(source, oDocument, iErrorHandler);
}

HRESULT CATXMLDOMDocumentBuilder::Parse(const CATISAXInputSource_var& iInputSource, CATIDOMDocument_var& oDocument,
                                        const CATListValCATUnicodeString& iOptionNames,
                                        const CATListValCATUnicodeString& iOptionValues,
                                        const CATISAXEntityResolver_var&,
                                        const CATISAXErrorHandler_var& iErrorHandler) {
  oDocument = nullptr;
  HRESULT hr = CATXMLCore::CheckReadOptions(iOptionNames, iOptionValues);
  if (FAILED(hr)) return hr;
  // The source is used in place through this pointer, so the input source must stay alive until
  // ParseInto returns.
  const CATXMLSource* source = CATXMLSAXInputSource::From(iInputSource);
  if (!source) return E_INVALIDARG;
  return ParseInto(*source, oDocument, iErrorHandler);
}

// The new document has no root element; the caller creates one and appends it.
HRESULT CATXMLDOMDocumentBuilder::CreateDocument(CATIDOMDocument_var& oDocument) {
  xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  if (!doc) {
    oDocument = nullptr;
    return E_OUTOFMEMORY;
  }
  CATXMLDOMDocument* document = new CATXMLDOMDocument(doc);
  oDocument = static_cast<CATBaseUnknown*>(static_cast<CATIDOMDocument*>(document));
  document->Release();
  return S_OK;
}

HRESULT CATXMLDOMDocumentBuilder::Write(const CATIDOMNode_var& iNode, const CATUnicodeString& iSystemId,
                                        const CATListValCATUnicodeString& iOptionNames,
                                        const CATListValCATUnicodeString& iOptionValues) {
  HRESULT hr = CATXMLCore::CheckWriteOptions(iOptionNames, iOptionValues);
  if (FAILED(hr)) return hr;
  CATXMLDOMNode* node = CATXMLDOMNode::From(iNode);
  if (!node || iSystemId.IsNull()) return E_INVALIDARG;
  std::string path = iSystemId.ConvertToStdString();
  std::string bytes, reason;
  // The whole text is built in memory first. If serializing fails, the || stops there and the file
  // is not touched; whichever step fails supplies the reason.
  if (!CATXMLCore::Serialize(node->XmlNode(), true, bytes, reason) ||
      !CATXMLCore::WriteFileReplacing(path, bytes, reason))
    return CATXMLCore::WriteFailure(reason, path);
  return S_OK;
}

// On failure oString keeps its former text.
HRESULT CATXMLDOMDocumentBuilder::Write(const CATIDOMNode_var& iNode, CATUnicodeString* oString,
                                        const CATListValCATUnicodeString& iOptionNames,
                                        const CATListValCATUnicodeString& iOptionValues) {
  if (!oString) return E_POINTER;
  HRESULT hr = CATXMLCore::CheckWriteOptions(iOptionNames, iOptionValues);
  if (FAILED(hr)) return hr;
  CATXMLDOMNode* node = CATXMLDOMNode::From(iNode);
  if (!node) return E_INVALIDARG;
  // Callers write many small elements one after the other: the bytes go
  // through one buffer of the thread, kept between calls unless a large
  // text left it large.
  static thread_local std::string bytes;
  std::string reason;
  const bool written = CATXMLCore::Serialize(node->XmlNode(), false, bytes, reason);
  if (written) oString->BuildFromUTF8(bytes.data(), bytes.size());
  // Must follow the use of the bytes above. Swapping with an empty string gives the memory back,
  // which clear() need not do. A capacity of 300 KiB is released, one of exactly 256 KiB is kept.
  if (bytes.capacity() > kKeptWriteBuffer) std::string().swap(bytes);
  // Tested only after the trimming, so a failed write does not leave a large buffer behind either.
  if (!written) return CATXMLCore::WriteFailure(reason, "");
  return S_OK;
}

// oLength counts UTF-8 bytes, not UTF-16 units. Both outputs are set only on success, and empty
// bytes would give the digest {0, 0}. The static buffer is separate from Write's, so a thread may
// keep up to 256 KiB in each.
HRESULT CATXMLDOMDocumentBuilder::WriteDigest(const CATIDOMNode_var& iNode, unsigned long long oDigest[2],
                                              size_t& oLength) {
  if (!oDigest) return E_POINTER;
  CATXMLDOMNode* node = CATXMLDOMNode::From(iNode);
  if (!node) return E_INVALIDARG;
  // The bytes Write would turn into the string, through the same buffer.
  static thread_local std::string bytes;
  std::string reason;
  const bool written = CATXMLCore::Serialize(node->XmlNode(), false, bytes, reason);
  if (written) {
    Murmur3(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), oDigest);
    oLength = bytes.size();
  }
  if (bytes.capacity() > kKeptWriteBuffer) std::string().swap(bytes);
  if (!written) return CATXMLCore::WriteFailure(reason, "");
  return S_OK;
}

HRESULT CATXMLDOMDocumentBuilder::WritesAlike(const CATIDOMNode_var& iNode, const CATIDOMNode_var& iOther,
                                              CATBoolean& oAlike) {
  // A handle that yields no node also leaves FALSE here, so callers need the HRESULT to tell that
  // from markup that differs.
  oAlike = FALSE;
  CATXMLDOMNode* node = CATXMLDOMNode::From(iNode);
  CATXMLDOMNode* other = CATXMLDOMNode::From(iOther);
  if (!node || !other) return E_INVALIDARG;
  oAlike = CATXMLCore::SameMarkup(node->XmlNode(), other->XmlNode()) ? TRUE : FALSE;
  return S_OK;
}

// Both accepted class identifiers give the same builder class; any other one empties the handle.
HRESULT CreateCATIXMLDOMDocumentBuilder(const CLSID& iImplementation, CATIXMLDOMDocumentBuilder_var& oBuilder) {
  if (iImplementation != CLSID_XML4C_DOM && iImplementation != CLSID_XML4C5_DOM) {
    oBuilder = nullptr;
    return E_INVALIDARG;
  }
  CATXMLDOMDocumentBuilder* builder = new CATXMLDOMDocumentBuilder;
  oBuilder = static_cast<CATBaseUnknown*>(static_cast<CATIXMLDOMDocumentBuilder*>(builder));
  builder->Release();
  // If the handle did not take the builder, the Release above has already destroyed it, and the
  // caller gets E_FAIL.
  return oBuilder ? S_OK : E_FAIL;
}

// The same creation with the arguments the other way round; the parameter types select the
// overload, so this call does not recurse.
HRESULT CreateCATIXMLDOMDocumentBuilder(CATIXMLDOMDocumentBuilder_var& oBuilder, const CLSID& iImplementation) {
  return CreateCATIXMLDOMDocumentBuilder(iImplementation, oBuilder);
}
