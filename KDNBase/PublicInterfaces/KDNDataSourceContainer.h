#ifndef KDNDataSourceContainer_h
#define KDNDataSourceContainer_h
// The computed values of one dialog data source, as the data-source service
// (KDNDataSourceUtil::GetDataSourceInformation) hands them to a form field:
// which kind of data the source delivered and the values as internal names
// with parallel display texts.
//
// Kinds, told by the flags (the producer sets at most one of them):
// - a single value: SingleValue and SingleValueDisplay (IsSingleValue);
// - a value list: ValueSetNames and ValueSetDisplayNames (IsValueSet);
// - a boolean value list: the same two lists and BooleanValues, the boolean
//   text of each value (IsBooleanValueSet; IsValueSet stays FALSE);
// - a name-value list: the four NameValueSet lists (IsNameValueSet);
// - a context-copy source: no values (IsContextCopy).
// A container with no flag set (a "Table" source, or a kind the system does
// not know) is empty and counts as one value. The lists of one kind have
// equal lengths. IsInvokeMethod is FALSE from construction; nothing sets it.
//
// Reference counted like every CATBaseUnknown: the producer makes a new one
// per request and the caller owns its one reference.

#include "CATBaseUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"

class KDNDataSourceContainer : public CATBaseUnknown {
 public:
  // Strings and lists empty, every flag FALSE.
  KDNDataSourceContainer();
  // Copy and assignment take the values and all six flags.
  KDNDataSourceContainer(const KDNDataSourceContainer& iOther);
  KDNDataSourceContainer& operator=(const KDNDataSourceContainer& iOther);
  // Clears the flags, the strings and the lists.
  ~KDNDataSourceContainer() override;

  CATUnicodeString& GetSingleValue() { return m_usSingleValue; }
  CATUnicodeString& GetSingleValueDisplay() { return m_usSingleValueDisplay; }
  void SetSingleValue(const CATUnicodeString& usValue) { m_usSingleValue = usValue; }
  void SetSingleValueDisplay(const CATUnicodeString& usValue) { m_usSingleValueDisplay = usValue; }

  CATListValCATUnicodeString& GetValueSetNames() { return m_ValueSetNames; }
  CATListValCATUnicodeString& GetValueSetDisplayNames() { return m_ValueSetDisplayNames; }
  CATListValCATUnicodeString& GetBooleanValues() { return m_BooleanValues; }
  CATListValCATUnicodeString& GetNameValueSetNames() { return m_NameValueSetNames; }
  CATListValCATUnicodeString& GetNameValueSetDisplayNames() { return m_NameValueSetDisplayNames; }
  CATListValCATUnicodeString& GetNameValueSetValues() { return m_NameValueSetValues; }
  CATListValCATUnicodeString& GetNameValueSetDisplayValues() { return m_NameValueSetDisplayValues; }
  // Each replaces the list by a copy of the argument.
  void SetValueSetNames(const CATListValCATUnicodeString& List) { m_ValueSetNames = List; }
  void SetValueSetDisplayNames(const CATListValCATUnicodeString& List) { m_ValueSetDisplayNames = List; }
  void SetBooleanValues(const CATListValCATUnicodeString& List) { m_BooleanValues = List; }
  void SetNameValueSetNames(const CATListValCATUnicodeString& List) { m_NameValueSetNames = List; }
  void SetNameValueSetDisplayNames(const CATListValCATUnicodeString& List) { m_NameValueSetDisplayNames = List; }
  void SetNameValueSetValues(const CATListValCATUnicodeString& List) { m_NameValueSetValues = List; }
  void SetNameValueSetDisplayValues(const CATListValCATUnicodeString& List) { m_NameValueSetDisplayValues = List; }

  unsigned char IsSingleValue() const { return m_bIsSingleValue; }
  unsigned char IsValueSet() const { return m_bIsValueSet; }
  unsigned char IsBooleanValueSet() const { return m_bIsBooleanValueSet; }
  unsigned char IsNameValueSet() const { return m_bIsNameValueSet; }
  unsigned char IsInvokeMethod() const { return m_bIsInvokeMethod; }
  unsigned char IsContextCopy() const { return m_bIsContextCopy; }
  void SetIsSingleValue(unsigned char bValue) { m_bIsSingleValue = bValue; }
  void SetIsValueSet(unsigned char bValue) { m_bIsValueSet = bValue; }
  void SetIsBooleanValueSet(unsigned char bValue) { m_bIsBooleanValueSet = bValue; }
  void SetIsNameValueSet(unsigned char bValue) { m_bIsNameValueSet = bValue; }
  void SetIsContextCopy(unsigned char bValue);

  // The size of the list of the first kind set, in the order value list,
  // boolean value list (its boolean texts), name-value list; 1 for any other
  // container (single value, context copy, empty). A form sizes the visible
  // height of a combo box by it. Traces the count and the list.
  int GetNumberOfValues();

 private:
  void CopyValues(const KDNDataSourceContainer& iOther);

  CATUnicodeString m_usSingleValue;
  CATUnicodeString m_usSingleValueDisplay;
  CATListValCATUnicodeString m_ValueSetNames;
  CATListValCATUnicodeString m_ValueSetDisplayNames;
  CATListValCATUnicodeString m_BooleanValues;
  CATListValCATUnicodeString m_NameValueSetNames;
  CATListValCATUnicodeString m_NameValueSetDisplayNames;
  CATListValCATUnicodeString m_NameValueSetValues;
  CATListValCATUnicodeString m_NameValueSetDisplayValues;
  unsigned char m_bIsSingleValue;
  unsigned char m_bIsValueSet;
  unsigned char m_bIsBooleanValueSet;
  unsigned char m_bIsNameValueSet;
  unsigned char m_bIsInvokeMethod;
  unsigned char m_bIsContextCopy;
};

#endif
