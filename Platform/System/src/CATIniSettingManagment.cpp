// The management of a settings repository by its controller.

#include <cstdlib>
#include <cstring>

#include "CATIIniSettingManagment.h"
#include "CATSettingRepository.h"

const IID IID_CATIIniSettingManagment = {0x5d2a7c41, 0x9e3b, 0x4f08, {0xa6, 0x1c, 0x3e, 0x70, 0xb5, 0x28, 0xd4, 0x93}};

CATImplementInterface(CATIIniSettingManagment, CATBaseUnknown);
CATImplementHandler(CATIIniSettingManagment, CATBaseUnknown);

CATImplementClass(CATEIniSettingManagment, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIIniSettingManagment, CATEIniSettingManagment);

CATEIniSettingManagment::CATEIniSettingManagment(const char* iRepositoryName)
    : _repositoryName(::strdup(iRepositoryName ? iRepositoryName : "")) {}

CATEIniSettingManagment::~CATEIniSettingManagment() { std::free(_repositoryName); }

HRESULT CATEIniSettingManagment::Commit() {
  CATSettingRepository* pRepository = CATSettingRepository::GetRepository(_repositoryName);
  return pRepository ? pRepository->Commit() : E_FAIL;
}

HRESULT CATEIniSettingManagment::ResetToAdminValues() {
  CATSettingRepository* pRepository = CATSettingRepository::GetRepository(_repositoryName);
  return pRepository ? pRepository->ResetToAdminValues() : E_FAIL;
}

HRESULT CATEIniSettingManagment::Rollback() {
  CATSettingRepository* pRepository = CATSettingRepository::GetRepository(_repositoryName);
  return pRepository ? pRepository->Rollback() : E_FAIL;
}

HRESULT CATEIniSettingManagment::SaveRepository() {
  CATSettingRepository* pRepository = CATSettingRepository::GetRepository(_repositoryName);
  if (!pRepository) return E_FAIL;
  pRepository->Commit();
  return pRepository->SaveRepository();
}
