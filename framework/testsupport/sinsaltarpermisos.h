#pragma once

#include <linux/capability.h>

// The right of an administrator to write where the permissions say no,
// given up by this thread while the object lives, so that the kernel refuses
// such writes as it does to every other user.
class CSinSaltarPermisos
{
public:
    CSinSaltarPermisos();
    ~CSinSaltarPermisos();
    CSinSaltarPermisos(const CSinSaltarPermisos&) = delete;
    CSinSaltarPermisos& operator=(const CSinSaltarPermisos&) = delete;

    // Whether writes the permissions refuse are refused to this thread.
    bool Vale() const;

private:
    __user_cap_header_struct m_cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_antes[2]{};
    bool m_bCambiado = false;
};
