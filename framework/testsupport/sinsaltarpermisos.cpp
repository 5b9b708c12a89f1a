/*
 * Drops two file-access capabilities of the calling thread and restores them on destruction.
 */
#include "sinsaltarpermisos.h"

#include <sys/syscall.h>
#include <unistd.h>

CSinSaltarPermisos::CSinSaltarPermisos()
{
    if (syscall(SYS_capget, &m_cabecera, m_antes) != 0)
        return;
    __user_cap_data_struct sin[2] = {m_antes[0], m_antes[1]};
    // Only the effective set is cleared; the permitted set keeps both bits, which lets the
    // destructor raise them again.
    sin[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_bCambiado = syscall(SYS_capset, &m_cabecera, sin) == 0;
}

CSinSaltarPermisos::~CSinSaltarPermisos()
{
    if (m_bCambiado)
        syscall(SYS_capset, &m_cabecera, m_antes);
}

bool CSinSaltarPermisos::Vale() const
{
    return m_bCambiado || geteuid() != 0;
}
