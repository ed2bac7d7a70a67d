/*
 * Gives the configuration base one named accessor per user property, built from the same property
 * list the header uses for the fields.
 */
#include "core/uUserConfig.h"

TUser::TUser(const QString& path) : TConfigUtil(path) {}

QList<TConfigProperty> TUser::Properties() {
#define LV_USER_ACCESS(Type, Name, Initial)                                                        \
    {QStringLiteral(#Name),                                                                        \
     TPropertyAccessor<Type>{[this] { return F##Name; },                                           \
                             [this](const Type& value) { F##Name = value; }}},
    // Each accessor captures this, so the returned list is usable only while this TUser lives.
    return {LV_USER_PROPERTIES(LV_USER_ACCESS)};
#undef LV_USER_ACCESS
}
