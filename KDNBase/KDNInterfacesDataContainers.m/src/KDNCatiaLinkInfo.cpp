// The links of one CATIA document.

#include "KDNCatiaLinkInfo.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNStringUtil.h"

namespace {
// Keeps link data of a document in two stores that do not feed each other: five strings replaced
// as a whole by SetData, and two parallel lists that grow with AddLinkTypeAndFilePath. The list
// form of GetFileNames splits the file name string at this separator on each call, while the path
// getters copy from the lists. After SetData alone the path lists are therefore still empty, and
// after AddLinkTypeAndFilePath alone the file name string is. Comparison looks at the file name
// string only.
const char* const ListSeparator = "|";
}

KDNCatiaLinkInfo::KDNCatiaLinkInfo() = default;

KDNCatiaLinkInfo::KDNCatiaLinkInfo(const KDNCatiaLinkInfo& iOther) = default;

KDNCatiaLinkInfo& KDNCatiaLinkInfo::operator=(const KDNCatiaLinkInfo& iOther) = default;

KDNCatiaLinkInfo::~KDNCatiaLinkInfo() = default;

HRESULT KDNCatiaLinkInfo::SetData(const CATUnicodeString& usLinkTypes, const CATUnicodeString& usFileNames,
                                  const CATUnicodeString& usPdmFileClasses, const CATUnicodeString& usPdmFileKeys,
                                  const CATUnicodeString& usLinkSubClasses)
{
  KDN_DEBUG_SCOPE("KDNCatiaLinkInfo::SetData");
  KDN_TRACE_LINE("KDNCatiaLinkInfo::SetData -> (", usLinkTypes, "), (", usFileNames, "), (", usPdmFileClasses, "), (",
                 usPdmFileKeys, "), (", usLinkSubClasses, ")");
  m_usLinkTypes = usLinkTypes;
  m_usFileNames = usFileNames;
  m_usPdmFileClasses = usPdmFileClasses;
  m_usPdmFileKeys = usPdmFileKeys;
  m_usLinkSubClasses = usLinkSubClasses;
  KDN_RETURN_OK;
}

HRESULT KDNCatiaLinkInfo::AddLinkTypeAndFilePath(const CATUnicodeString& usLinkType,
                                                 const CATUnicodeString& usFilePath)
{
  KDN_DEBUG_SCOPE("KDNCatiaLinkInfo::AddLinkTypeAndFilePath");
  // Type and path are appended in the same call so that index i of one list belongs to index i of
  // the other. Duplicates are kept.
  m_LinkTypes.Append(usLinkType);
  m_FilePaths.Append(usFilePath);
  KDN_RETURN_OK;
}

HRESULT KDNCatiaLinkInfo::GetFileNames(CATListValCATUnicodeString* pFileNames) const
{
  KDN_DEBUG_SCOPE("KDNCatiaLinkInfo::GetFileNames");
  KDN_CHECK_ASSERT(pFileNames != NULL);
  // Emptied before the split, so names left in the list by the caller do not mix with those of
  // this record. If the split fails, the old content is already gone.
  pFileNames->RemoveAll();
  HRESULT hr = KDNStringUtil::ConvertStringToList(m_usFileNames, ListSeparator, pFileNames);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  KDN_RETURN_OK;
}

HRESULT KDNCatiaLinkInfo::GetFilePaths(CATListValCATUnicodeString* pFilePaths) const
{
  KDN_DEBUG_SCOPE("KDNCatiaLinkInfo::GetFilePaths");
  KDN_CHECK_ASSERT(pFilePaths != NULL);
  pFilePaths->RemoveAll();
  pFilePaths->Append(m_FilePaths);
  KDN_RETURN_OK;
}

HRESULT KDNCatiaLinkInfo::GetLinkTypesAndFilePaths(CATListValCATUnicodeString* pLinkTypes,
                                                   CATListValCATUnicodeString* pFilePaths) const
{
  KDN_DEBUG_SCOPE("KDNCatiaLinkInfo::GetLinkTypesAndFilePaths");
  KDN_CHECK_ASSERT(pLinkTypes != NULL);
  KDN_CHECK_ASSERT(pFilePaths != NULL);
  pLinkTypes->RemoveAll();
  pFilePaths->RemoveAll();
  // The caller's lists have been emptied before the sizes are compared, so their former content
  // cannot be relied on after a failed check.
  KDN_CHECK_ASSERT(m_LinkTypes.Size() == m_FilePaths.Size());
  pLinkTypes->Append(m_LinkTypes);
  pFilePaths->Append(m_FilePaths);
  KDN_RETURN_OK;
}

CATUnicodeString KDNCatiaLinkInfo::GetLinkTypes() const { return m_usLinkTypes; }

CATUnicodeString KDNCatiaLinkInfo::GetFileNames() const { return m_usFileNames; }

CATUnicodeString KDNCatiaLinkInfo::GetPdmFileClasses() const { return m_usPdmFileClasses; }

CATUnicodeString KDNCatiaLinkInfo::GetPdmFileKeys() const { return m_usPdmFileKeys; }

CATUnicodeString KDNCatiaLinkInfo::GetLinkSubClasses() const { return m_usLinkSubClasses; }

// Meant for reading only: the link subclasses and the two lists are not part of the text.
CATUnicodeString KDNCatiaLinkInfo::ToString() const
{
  return "CATIA Link Info: '" + m_usLinkTypes + "' / '" + m_usFileNames + "' / '" + m_usPdmFileClasses + "' / '" +
         m_usPdmFileKeys + "'";
}

int KDNCatiaLinkInfo::operator==(const KDNCatiaLinkInfo& iOther) const
{
  // An empty file name equals nothing, not even itself, so two default-constructed records are
  // unequal and operator!= gives 1 for them. With names on both sides the whole unsplit strings
  // are compared, so the same names in another order count as different.
  if (m_usFileNames.IsNull() || iOther.m_usFileNames.IsNull()) return 0;
  return m_usFileNames == iOther.m_usFileNames ? 1 : 0;
}

int KDNCatiaLinkInfo::operator!=(const KDNCatiaLinkInfo& iOther) const { return *this == iOther ? 0 : 1; }
