// String utilities: the rename rule of the duplicate-structure dialog, a
// search pattern and a replacement pattern with "*" as wildcard.

#include <string>
#include <string_view>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNStringUtil.h"

HRESULT KDNStringUtil::ReplaceWithWildcard(const CATUnicodeString& usSearchPattern, const CATUnicodeString& usSource,
                                           const CATUnicodeString& usReplacePattern,
                                           CATUnicodeString* pusTargetString) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ReplaceWithWildcard");
  KDN_CHECK_ASSERT(pusTargetString != NULL);
  constexpr size_t npos = std::u16string_view::npos;
  const std::u16string_view Search(usSearchPattern.GetUnits());
  const std::u16string_view Source(usSource.GetUnits());
  const std::u16string_view Replace(usReplacePattern.GetUnits());

  size_t SearchPos = 0;
  size_t SourcePos = 0;
  size_t ReplacePos = 0;
  bool bWildcardPending = false;
  std::u16string Result;

  while (SearchPos < Search.size()) {
    const size_t SearchStar = Search.find(u'*', SearchPos);
    const size_t ReplaceStar = Replace.find(u'*', ReplacePos);
    if (SearchStar == SearchPos) {
      // A wildcard: the replacement must have one too.
      if (ReplaceStar == npos) KDN_RETURN_FAIL;
      if (Result.empty()) Result.append(Replace.substr(ReplacePos, ReplaceStar - ReplacePos));
      bWildcardPending = true;
      SearchPos = SearchStar + 1;
      ReplacePos = ReplaceStar + 1;
      continue;
    }
    // A literal segment, and the replacement's segment at the same place.
    if ((SearchStar == npos) != (ReplaceStar == npos)) KDN_RETURN_FAIL;
    const size_t SearchEnd = SearchStar == npos ? Search.size() : SearchStar;
    const size_t ReplaceEnd = ReplaceStar == npos ? Replace.size() : ReplaceStar;
    const std::u16string_view Segment = Search.substr(SearchPos, SearchEnd - SearchPos);
    // Only the first occurrence counts: at the source position, or after it
    // when a wildcard stands before the segment.
    const size_t Match = Source.find(Segment, SourcePos);
    if (Match == npos || (Match != SourcePos && !bWildcardPending)) KDN_RETURN_FAIL;
    if (bWildcardPending) Result.append(Source.substr(SourcePos, Match - SourcePos));
    Result.append(Replace.substr(ReplacePos, ReplaceEnd - ReplacePos));
    SourcePos = Match + Segment.size();
    bWildcardPending = false;
    if (SearchStar == npos) {
      // The pattern ends with this segment: so must the source.
      if (SourcePos != Source.size()) KDN_RETURN_FAIL;
      SearchPos = Search.size();
    } else {
      // The replacement position stays, so that the next wildcard finds the
      // "*" that follows the segment just written.
      SearchPos = SearchStar;
    }
  }
  if (bWildcardPending) {
    Result.append(Source.substr(SourcePos));
    Result.append(Replace.substr(ReplacePos));
  }
  *pusTargetString = CATUnicodeString(std::u16string_view(Result));
  KDN_RETURN_OK;
}
