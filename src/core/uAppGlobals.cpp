/*
 * Holds the single user-configuration pointer behind User, HasUser and SetUser.
 */
#include "core/uAppGlobals.h"

#include <cassert>

namespace {
TUser* gUser = nullptr;
}

TUser& User() {
    assert(gUser);
    return *gUser;
}

bool HasUser() {
    return gUser != nullptr;
}

void SetUser(TUser* user) {
    gUser = user;
}
