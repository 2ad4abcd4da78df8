#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class ReadContext;

// The designer-set fields of a component or plain record, declared once and used by the loader,
// the validator and the debug dump. A type declares them in a static function:
//
//   static void DescribeFields(FieldTable<Waypoint>& t);        // in the header
//   void Waypoint::DescribeFields(FieldTable<Waypoint>& t) {    // in the .cpp, which includes
//       t.Add("speed", &Waypoint::speed).Add("node", &Waypoint::node);   // "platform/data/Fields.h"
//   }
//
// A derived component starts with t.Inherit<Base>() to take its base's fields.
template <typename Owner>
class FieldTable {
public:
    struct Entry {
        std::string name;
        std::string typeName;
        std::function<bool(Owner&, const nlohmann::json&, ReadContext&)> read;
        std::function<nlohmann::json(const Owner&)> write;
    };

    // Defined in Fields.h, which brings the value codecs.
    template <typename V, typename C>
    FieldTable& Add(const char* name, V C::*member);

    // A field read and written through the type's own accessors, for components that must react when
    // a value changes. Plain values only: references resolve later and need the field's own address.
    template <typename Getter, typename Setter>
    FieldTable& Property(const char* name, Getter getter, Setter setter);

    template <typename Base>
    FieldTable& Inherit() {
        FieldTable<Base> base;
        Base::DescribeFields(base);
        for (auto& e : base.Entries()) {
            auto read = e.read;
            auto write = e.write;
            entries.push_back({e.name, e.typeName,
                               [read](Owner& o, const nlohmann::json& j, ReadContext& c) {
                                   return read(static_cast<Base&>(o), j, c);
                               },
                               [write](const Owner& o) { return write(static_cast<const Base&>(o)); }});
        }
        return *this;
    }

    const std::vector<Entry>& Entries() const { return entries; }
    const Entry* Find(std::string_view name) const {
        for (const auto& e : entries)
            if (e.name == name) return &e;
        return nullptr;
    }

private:
    std::vector<Entry> entries;
};

}  // namespace zv
