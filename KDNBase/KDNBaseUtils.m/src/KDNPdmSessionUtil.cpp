// The PDM session and its settings.

#include "KDNPdmSessionUtil.h"

CATUnicodeString KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr()
{
  return CATUnicodeString("CatiaInstanceNames");
}

CATUnicodeString KDNPdmSessionUtil::GetMatrixIndicesAttr()
{
  return CATUnicodeString("CatiaMatrixIndices");
}
