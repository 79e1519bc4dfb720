#ifndef KDNNameValueListAttr_h
#define KDNNameValueListAttr_h
// A node attribute holding named entries (type "GenericNameValueList"): one
// child "v" per entry, its XML attribute "name" the entry name, its character
// data the value. Readers take the first entry of a name. Names and values are
// stored without their control characters and read back as stored; a look-up
// compares the given name, without its control characters, with the stored
// names.

#include <cstddef>
#include <utility>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNNodeAttr.h"

class KDNNameValueListAttr : public KDNNodeAttr {
 public:
  explicit KDNNameValueListAttr(const CATIDOMElement_var* pspIDOMElement);
  ~KDNNameValueListAttr() override;

  // All entry names, in order.
  HRESULT GetNvNames(CATListValCATUnicodeString* pNames) const;
  // The value of the entry; a missing entry fails (internal error naming
  // "GetNvEntryXmlElement").
  HRESULT GetNvValue(const CATUnicodeString& usName, CATUnicodeString* pusValue) const;
  // All names and values, pairwise in order.
  HRESULT GetNamesAndValues(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) const;
  // The same as (name, value) pairs, read in one pass over the entries.
  HRESULT GetEntries(std::vector<std::pair<CATUnicodeString, CATUnicodeString>>* pEntries) const;
  // The receiver of the entries, each name and value in turn, in order, as
  // read (its own to keep or move from); a failure it returns ends the pass
  // with that result.
  class EntryReceiver {
   public:
    virtual HRESULT Take(CATUnicodeString& usName, CATUnicodeString& usValue) = 0;

   protected:
    ~EntryReceiver() = default;
  };
  // The same handed to the receiver in one pass, without a list in between.
  HRESULT GetEntries(EntryReceiver& Receiver) const;
  // The receiver of the entries as the UTF-8 bytes the DOM holds for each
  // name and value (valid only during the call), for a reader that keeps
  // them in a form of its own; a failure it returns ends the pass with that
  // result.
  class EntryTextReceiver {
   public:
    virtual HRESULT TakeText(const char* pcName, size_t uNameBytes, const char* pcValue, size_t uValueBytes) = 0;

   protected:
    ~EntryTextReceiver() = default;
  };
  // The same entries as GetEntries, handed over as bytes in one pass that
  // makes no text of them.
  HRESULT GetEntryTexts(EntryTextReceiver& Receiver) const;
  // Whether an entry of that name exists (a missing one is no failure).
  HRESULT NvValueIsDefined(const CATUnicodeString& usName, unsigned char* pbIsDefined) const;
  // Another XML attribute of the entry, as stored; a plain failure (output
  // untouched) when the entry lacks it.
  HRESULT GetNvEntryXmlAttrVal(const CATUnicodeString& usName, const CATUnicodeString& usXmlAttrName,
                               CATUnicodeString* pusXmlAttrValue) const;

  // Replaces the entry's value, or appends a new entry after the others; a
  // name held by two entries is refused and nothing changes.
  HRESULT SetNvValue(const CATUnicodeString& usName, const CATUnicodeString& usValue);
  // Appends a new entry after the others without looking for one of that
  // name: for a caller that knows there is none (SetNvValue's result then).
  HRESULT AppendNvEntry(const CATUnicodeString& usName, const CATUnicodeString& usValue);
  // Replaces all entries (lists of equal size; works on an invalid attribute too).
  HRESULT SetNamesAndValues(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values);

 private:
  // The first entry of that name; a plain failure when there is none.
  HRESULT GetNvEntryXmlElement(const CATUnicodeString& usName, CATIDOMElement_var* pspIDOMElementOnNvEntry) const;
  // The entries of that name, in document order.
  HRESULT GetNvEntries(const CATUnicodeString& usName, CATListValCATBaseUnknown_var* pEntries) const;
};

class CATListPtrKDNNameValueListAttr : public CATListPtr<KDNNameValueListAttr> {
 public:
  using CATRawColl<KDNNameValueListAttr*>::CATRawColl;
};

#endif
