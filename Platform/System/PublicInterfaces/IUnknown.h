#ifndef IUnknown_h
#define IUnknown_h
// Result codes, identifiers and the root interface of the component model.
//
// HRESULT is a signed 32-bit value: success is non-negative, failure negative.
// Interface and class identifiers are 128-bit GUID records compared by value.

#include <cstdint>
#include <cstring>

typedef int32_t HRESULT;
typedef uint32_t ULONG;
typedef int32_t LONG;
typedef unsigned char CATBoolean;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

#define S_OK ((HRESULT)0x00000000)
#define S_FALSE ((HRESULT)0x00000001)
#define E_NOTIMPL ((HRESULT)0x80004001)
#define E_NOINTERFACE ((HRESULT)0x80004002)
#define E_POINTER ((HRESULT)0x80004003)
#define E_ABORT ((HRESULT)0x80004004)
#define E_FAIL ((HRESULT)0x80004005)
#define E_UNEXPECTED ((HRESULT)0x8000FFFF)
#define E_ACCESSDENIED ((HRESULT)0x80070005)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define E_INVALIDARG ((HRESULT)0x80070057)

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;

// The record has no padding: equal records are equal bytes, compared as two
// words.
static_assert(sizeof(GUID) == 16, "a GUID is 16 bytes");
inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
#define IsEqualIID(a, b) ((a) == (b))
#define IsEqualGUID(a, b) ((a) == (b))

// Registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case; buffer of 39 bytes.
void GUIDToString(const GUID& id, char out[39]);

extern const IID IID_IUnknown;

// The root of every interface: identity, reference counting and interface queries.
class IUnknown {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** oppv) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

#endif
