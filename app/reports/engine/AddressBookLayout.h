#pragma once

#include "ReportDefinition.h"

// The address book: one ruled block per entry (name, address, phones, e-mail and social-network addresses), in
// the order of the rows. Portrait, 10000 twips wide.
class AddressBookLayout {
public:
    static constexpr qreal kWidth = 10000;

    static ReportDefinition definition(const QPageSize& paper = ReportDefinition::paperFor(QLocale::system()));
};
