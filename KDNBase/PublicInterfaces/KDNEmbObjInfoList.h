#ifndef KDNEmbObjInfoList_h
#define KDNEmbObjInfoList_h
// The embedded objects of a request, grouped by the object-valued attribute
// that holds them: one entry per object attribute name, in the order of its
// first addition, each with the embedded attribute names added for it.

#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNEmbObjInfo.h"

class KDNEmbObjInfoList {
 public:
  // Appends usAttrName to the entry named usEmbObjName (the first equal one,
  // KDNEmbObjInfo's equality), or appends a new entry holding only that
  // attribute name when there is none; an empty object attribute name always
  // makes a new entry. Always S_OK.
  HRESULT AddInfo(const CATUnicodeString& usEmbObjName, const CATUnicodeString& usAttrName);
  // Replaces *pInfoList by copies of the entries, in order
  // ("pInfoList != NULL").
  HRESULT GetInfoList(CATListValKDNEmbObjInfo* pInfoList) const;
  // While tracing: "KDNEmbObjInfoList::Print", per entry "i:<number>" and
  // the entry's own lines, then an empty line.
  void Print() const;

 private:
  CATListValKDNEmbObjInfo m_InfoList;
};

#endif
