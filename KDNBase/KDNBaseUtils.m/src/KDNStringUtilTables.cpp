// String utilities: small tables written as one line of text, read into and
// written from the typed hash tables. Name-value texts fill string tables,
// name-value-set texts and lists fill tables of name-value sets.

#include <string>
#include <vector>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"

namespace {

// The first of the pieces that would not come back as they are when the
// pieces joined by the separator are cut at it again (the search goes
// forward and takes the first occurrence): one that holds the separator, or
// whose end and the separator after it hold the separator earlier, as "x@"
// before "@@@@". Null when every piece comes back.
const CATUnicodeString* StringUtilTablesPieceNotRead(const std::vector<const CATUnicodeString*>& iPieces,
                                                     const CATUnicodeString& usSeparator) {
  const std::u16string& Separator = usSeparator.GetUnits();
  for (size_t i = 0; i < iPieces.size(); i++) {
    const std::u16string& Piece = iPieces[i]->GetUnits();
    if (i + 1 < iPieces.size()) {
      if ((Piece + Separator).find(Separator) != Piece.size()) return iPieces[i];
    } else if (Piece.find(Separator) != std::u16string::npos) {
      return iPieces[i];
    }
  }
  return nullptr;
}

// The pieces joined by the separator.
CATUnicodeString StringUtilTablesJoin(const std::vector<const CATUnicodeString*>& iPieces,
                                      const CATUnicodeString& usSeparator) {
  std::u16string Text;
  for (size_t i = 0; i < iPieces.size(); i++) {
    if (i > 0) Text += usSeparator.GetUnits();
    Text += iPieces[i]->GetUnits();
  }
  return CATUnicodeString(std::u16string_view(Text));
}

// Traces the parts of a piece that did not split in two.
void StringUtilTablesTraceParts(const KDNDebugUtil& iScope, const char* iLevel,
                                const CATListValCATUnicodeString& iParts) {
  if (!KDNDebugUtil::IsTraceOn()) return;
  CATUnicodeString usParts;
  for (int i = 1; i <= iParts.Size(); i++) usParts.Append(" '").Append(iParts[i]).Append("'");
  KDN_TRACE_IN(iScope, "size of converted list (", iLevel, ") is ", iParts.Size(), ":", usParts);
}

// Refuses a piece that would not be read back. The error names the first of
// the keys, names and values in it that holds the separator, or the piece
// itself when it only merges with the separator next to it.
HRESULT StringUtilTablesRefuse(const KDNDebugUtil& iScope, const CATUnicodeString& usPiece,
                               const std::vector<CATUnicodeString>& iOriginals, const CATUnicodeString& usSeparator) {
  const CATUnicodeString* pusNamed = &usPiece;
  for (const CATUnicodeString& usOriginal : iOriginals) {
    if (usOriginal.GetUnits().find(usSeparator.GetUnits()) != std::u16string::npos) {
      pusNamed = &usOriginal;
      break;
    }
  }
  KDN_TRACE_IN(iScope, "'", *pusNamed, "' holds or merges with the separator '", usSeparator, "' !");
  CATError* pError = KDNMessageUtil::ValueContainsSeparatorError(*pusNamed, usSeparator);
  KDN_CHECK_ASSERT(pError != NULL);
  KDN_RETURN_ERROR(pError);
}

// One entry of a table of name-value sets written as a text: the key,
// separator 2 (key and set), and the pairs, name, separator 4 (name and
// value), value, between them separator 3. Each level is checked as the
// reading cuts it. Its keys, names and values are added to ioOriginals.
HRESULT StringUtilTablesWriteEntry(const KDNDebugUtil& iScope, const KDNHashTableNvSetValue& iSet,
                                   const CATUnicodeString& usKeyAndSet, const CATUnicodeString& usPairs,
                                   const CATUnicodeString& usNameAndValue, CATUnicodeString* pusEntry,
                                   std::vector<CATUnicodeString>& ioOriginals) {
  CATListValCATUnicodeString Names;
  CATListValCATUnicodeString Values;
  HRESULT hr = iSet.GetNvSet(&Names, &Values);
  KDN_CHECK_HR(hr, "pAttr->GetNvSet");
  std::vector<CATUnicodeString> Originals;
  std::vector<CATUnicodeString> PairTexts;
  for (int j = 1; j <= Names.Size(); j++) {
    const std::vector<const CATUnicodeString*> Pair = {&Names[j], &Values[j]};
    Originals.push_back(Names[j]);
    Originals.push_back(Values[j]);
    if (const CATUnicodeString* pusBad = StringUtilTablesPieceNotRead(Pair, usNameAndValue))
      return StringUtilTablesRefuse(iScope, *pusBad, {*pusBad}, usNameAndValue);
    PairTexts.push_back(StringUtilTablesJoin(Pair, usNameAndValue));
  }
  std::vector<const CATUnicodeString*> Pairs;
  for (const CATUnicodeString& usPair : PairTexts) Pairs.push_back(&usPair);
  if (const CATUnicodeString* pusBad = StringUtilTablesPieceNotRead(Pairs, usPairs))
    return StringUtilTablesRefuse(iScope, *pusBad, Originals, usPairs);
  const CATUnicodeString usSet = StringUtilTablesJoin(Pairs, usPairs);
  Originals.insert(Originals.begin(), iSet.GetKey());
  const std::vector<const CATUnicodeString*> KeyAndSet = {&iSet.GetKey(), &usSet};
  if (const CATUnicodeString* pusBad = StringUtilTablesPieceNotRead(KeyAndSet, usKeyAndSet))
    return StringUtilTablesRefuse(iScope, *pusBad, Originals, usKeyAndSet);
  *pusEntry = StringUtilTablesJoin(KeyAndSet, usKeyAndSet);
  ioOriginals.insert(ioOriginals.end(), Originals.begin(), Originals.end());
  return S_OK;
}

}  // namespace

HRESULT KDNStringUtil::ConvertStringToHt(const CATUnicodeString& usStringToConvert,
                                         const CATUnicodeString& usSeparator1, const CATUnicodeString& usSeparator2,
                                         CATHashTabKDNHashTableStringValue* pStringValueHashtable,
                                         unsigned char bEmptyFirst) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertStringToHt");
  KDN_CHECK_ASSERT(usStringToConvert != "");
  KDN_CHECK_ASSERT(usSeparator1 != "");
  KDN_CHECK_ASSERT(usSeparator2 != "");
  KDN_CHECK_ASSERT(pStringValueHashtable != NULL);
  if (bEmptyFirst) KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(pStringValueHashtable, 1), "KDNHashTableUtil::RemoveAll");

  CATListValCATUnicodeString Entries;
  HRESULT hr = ConvertStringToList(usStringToConvert, usSeparator1, &Entries);
  KDN_CHECK_HR(hr, "ConvertStringToList");
  for (int i = 1; i <= Entries.Size(); i++) {
    CATListValCATUnicodeString NameAndValue;
    hr = ConvertStringToList(Entries[i], usSeparator2, &NameAndValue);
    KDN_CHECK_HR(hr, "ConvertStringToList");
    KDN_CHECK_ASSERT(NameAndValue.Size() == 2);
    hr = KDNHtUtil::SetValue(NameAndValue[1], NameAndValue[2], pStringValueHashtable, 1);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::ConvertStringToHt(const CATUnicodeString& usStringToConvert,
                                         const CATUnicodeString& usSeparator1, const CATUnicodeString& usSeparator2,
                                         const CATUnicodeString& usSeparator3, const CATUnicodeString& usSeparator4,
                                         CATHashTabKDNHashTableNvSetValue* pNvSetValueHashtable,
                                         unsigned char bEmptyFirst) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertStringToHt");
  KDN_CHECK_ASSERT(usStringToConvert != "");
  KDN_CHECK_ASSERT(usSeparator1 != "");
  KDN_CHECK_ASSERT(usSeparator2 != "");
  KDN_CHECK_ASSERT(usSeparator3 != "");
  KDN_CHECK_ASSERT(usSeparator4 != "");
  KDN_CHECK_ASSERT(pNvSetValueHashtable != NULL);
  if (bEmptyFirst) KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(pNvSetValueHashtable, 1), "KDNHashTableUtil::RemoveAll");

  CATListValCATUnicodeString Entries;
  HRESULT hr = ConvertStringToList(usStringToConvert, usSeparator1, &Entries);
  KDN_CHECK_HR(hr, "ConvertStringToList");
  for (int i = 1; i <= Entries.Size(); i++) {
    CATListValCATUnicodeString NameAndValue;
    hr = ConvertStringToList(Entries[i], usSeparator2, &NameAndValue);
    KDN_CHECK_HR(hr, "ConvertStringToList");
    KDN_CHECK_ASSERT(NameAndValue.Size() == 2);
    CATListValCATUnicodeString Pairs;
    hr = ConvertStringToList(NameAndValue[2], usSeparator3, &Pairs);
    KDN_CHECK_HR(hr, "ConvertStringToList");
    for (int j = 1; j <= Pairs.Size(); j++) {
      CATListValCATUnicodeString SubNameAndValue;
      hr = ConvertStringToList(Pairs[j], usSeparator4, &SubNameAndValue);
      KDN_CHECK_HR(hr, "ConvertStringToList");
      KDN_CHECK_ASSERT(SubNameAndValue.Size() == 2);
      hr = KDNHtUtil::SetValue(NameAndValue[1], SubNameAndValue[1], SubNameAndValue[2], pNvSetValueHashtable);
      KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::ConvertStringListToHt(const CATListValCATUnicodeString& StringList,
                                             const CATUnicodeString& usSeparator1,
                                             const CATUnicodeString& usSeparator2,
                                             const CATUnicodeString& usSeparator3,
                                             CATHashTabKDNHashTableNvSetValue* pNvSetValueHashtable,
                                             unsigned char bEmptyFirst) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertStringListToHt");
  KDN_CHECK_ASSERT(usSeparator1 != "");
  KDN_CHECK_ASSERT(usSeparator2 != "");
  KDN_CHECK_ASSERT(usSeparator3 != "");
  KDN_CHECK_ASSERT(pNvSetValueHashtable != NULL);
  if (bEmptyFirst) KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(pNvSetValueHashtable, 1), "KDNHashTableUtil::RemoveAll");

  for (int i = 1; i <= StringList.Size(); i++) {
    CATListValCATUnicodeString NameAndValue;
    HRESULT hr = ConvertStringToList(StringList[i], usSeparator1, &NameAndValue);
    KDN_CHECK_HR(hr, "ConvertStringToList");
    if (NameAndValue.Size() != 2) StringUtilTablesTraceParts(kdnDebugScope, "1/2", NameAndValue);
    KDN_CHECK_ASSERT(NameAndValue.Size() == 2);
    CATListValCATUnicodeString Pairs;
    hr = ConvertStringToList(NameAndValue[2], usSeparator2, &Pairs);
    KDN_CHECK_HR(hr, "ConvertStringToList");
    for (int j = 1; j <= Pairs.Size(); j++) {
      CATListValCATUnicodeString SubNameAndValue;
      hr = ConvertStringToList(Pairs[j], usSeparator3, &SubNameAndValue);
      KDN_CHECK_HR(hr, "ConvertStringToList");
      if (SubNameAndValue.Size() != 2) StringUtilTablesTraceParts(kdnDebugScope, "2/2", SubNameAndValue);
      KDN_CHECK_ASSERT(SubNameAndValue.Size() == 2);
      hr = KDNHtUtil::SetValue(NameAndValue[1], SubNameAndValue[1], SubNameAndValue[2], pNvSetValueHashtable);
      KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::ConvertHtToString(const CATHashTabKDNHashTableNvSetValue& NvSetValueHashtable,
                                         const CATUnicodeString& usSeparator1, const CATUnicodeString& usSeparator2,
                                         const CATUnicodeString& usSeparator3, const CATUnicodeString& usSeparator4,
                                         CATUnicodeString* pusString) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertHtToString");
  KDN_CHECK_ASSERT(usSeparator1 != "");
  KDN_CHECK_ASSERT(usSeparator2 != "");
  KDN_CHECK_ASSERT(usSeparator3 != "");
  KDN_CHECK_ASSERT(usSeparator4 != "");
  KDN_CHECK_ASSERT(pusString != NULL);
  pusString->Reset();

  // Each entry is written as soon as it is made; an entry that would not be
  // read back (it holds separator 1, or merges with the one written after it)
  // ends the writing, and what was written before it stays.
  std::vector<CATUnicodeString> Originals;
  CATUnicodeString usPrevious;
  bool bFirst = true;
  int iPosition = 0;
  while (KDNHashTableNvSetValue* pAttr = NvSetValueHashtable.Next(iPosition)) {
    CATUnicodeString usEntry;
    HRESULT hr = StringUtilTablesWriteEntry(kdnDebugScope, *pAttr, usSeparator2, usSeparator3, usSeparator4,
                                            &usEntry, Originals);
    if (FAILED(hr)) return hr;  // its error as it is
    std::vector<const CATUnicodeString*> Neighbours;
    if (!bFirst) Neighbours.push_back(&usPrevious);
    Neighbours.push_back(&usEntry);
    if (const CATUnicodeString* pusBad = StringUtilTablesPieceNotRead(Neighbours, usSeparator1))
      return StringUtilTablesRefuse(kdnDebugScope, *pusBad, Originals, usSeparator1);
    if (!bFirst) pusString->Append(usSeparator1);
    pusString->Append(usEntry);
    usPrevious = usEntry;
    bFirst = false;
  }
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::ConvertHtToStringList(const CATHashTabKDNHashTableNvSetValue& NvSetValueHashtable,
                                             const CATUnicodeString& usSeparator1,
                                             const CATUnicodeString& usSeparator2,
                                             const CATUnicodeString& usSeparator3,
                                             CATListValCATUnicodeString* pStringList) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertHtToStringList");
  KDN_CHECK_ASSERT(usSeparator1 != "");
  KDN_CHECK_ASSERT(usSeparator2 != "");
  KDN_CHECK_ASSERT(usSeparator3 != "");
  KDN_CHECK_ASSERT(pStringList != NULL);
  pStringList->RemoveAll();

  int iPosition = 0;
  while (KDNHashTableNvSetValue* pAttr = NvSetValueHashtable.Next(iPosition)) {
    CATUnicodeString usElement;
    std::vector<CATUnicodeString> Originals;
    HRESULT hr = StringUtilTablesWriteEntry(kdnDebugScope, *pAttr, usSeparator1, usSeparator2, usSeparator3,
                                            &usElement, Originals);
    if (FAILED(hr)) return hr;  // its error as it is
    pStringList->Append(usElement);
  }
  KDN_RETURN_OK;
}
