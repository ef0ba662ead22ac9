#!/usr/bin/env python3
"""Schema errors of the WordprocessingML parts of .docx packages.

    ooxml_schema.py SCHEMA_DIR FILE...     prints {file: [[part kind, element, fault], ...]}

Every XML part whose root is a WordprocessingML element is validated against the
schemas of SCHEMA_DIR (all of its .xsd files, entry wml.xsd) after the
markup-compatibility processing of a consumer that understands only the
namespaces those schemas define: elements and attributes of ignorable
namespaces it does not understand are dropped, mc:AlternateContent becomes its
first understood mc:Choice or else its mc:Fallback, the mc attributes go.

An error is (part kind, element, fault): the part's root element, the element
the error is about and the validator's message with namespaces as prefixes, so
a result's errors compare with its sources' whatever the part is named.

Needs lxml; errors_of() runs this file under an interpreter that has it when the
current one does not.
"""

import json
import re
import subprocess
import sys
import zipfile
from pathlib import Path

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
MC = "http://schemas.openxmlformats.org/markup-compatibility/2006"
XML_NS = "http://www.w3.org/XML/1998/namespace"
PREFIXES = {
    W: "w",
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships": "r",
    "http://schemas.openxmlformats.org/officeDocument/2006/math": "m",
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing": "wp",
    "http://schemas.openxmlformats.org/drawingml/2006/main": "a",
    "http://schemas.openxmlformats.org/drawingml/2006/picture": "pic",
    "urn:schemas-microsoft-com:vml": "v",
    "urn:schemas-microsoft-com:office:office": "o",
    "urn:schemas-microsoft-com:office:word": "w10",
    XML_NS: "xml",
}


def _qualified(text):
    return re.sub(r"\{([^}]*)\}", lambda m: PREFIXES.get(m.group(1), m.group(1)) + ":", text)


class Validator:
    def __init__(self, schema_dir):
        from lxml import etree
        self.etree = etree
        folder = Path(schema_dir).resolve()
        imports, self.understood = [], {MC, XML_NS}
        for xsd in sorted(folder.glob("*.xsd")):
            match = re.search(rb'targetNamespace="([^"]+)"', xsd.read_bytes())
            if match:
                namespace = match.group(1).decode()
                self.understood.add(namespace)
                imports.append(f'<xsd:import namespace="{namespace}" '
                               f'schemaLocation="{xsd.as_uri()}"/>')
        # One schema that imports every file, so strict wildcards (a graphic's data) find
        # the declarations of every namespace the files define.
        wrapper = ('<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">'
                   + "".join(imports) + "</xsd:schema>")
        self.schema = etree.XMLSchema(etree.fromstring(wrapper, base_url=folder.as_uri() + "/"))

    # ---- markup compatibility

    def _namespaces(self, element, attribute):
        value = element.get(f"{{{MC}}}{attribute}")
        if not value:
            return set()
        return {element.nsmap.get(prefix) for prefix in value.split()} - {None}

    def _understood_choice(self, choice):
        required = (choice.get("Requires") or "").split()
        return all(choice.nsmap.get(p) in self.understood for p in required)

    def _process(self, element, ignorable, content):
        """Processes `element` in place: its attributes, then its children."""
        ignorable = ignorable | self._namespaces(element, "Ignorable")
        content = content | {
            (element.nsmap.get(q.partition(":")[0]), q.partition(":")[2])
            for q in (element.get(f"{{{MC}}}ProcessContent") or "").split()}
        for name in list(element.attrib):
            namespace = name[1:].partition("}")[0] if name.startswith("{") else None
            if namespace == MC or (namespace not in self.understood and namespace in ignorable):
                del element.attrib[name]
        for child in list(element):
            replacement = self._resolved(child, ignorable, content)
            if replacement != [child]:
                for node in replacement:
                    child.addprevious(node)
                element.remove(child)

    def _resolved(self, child, ignorable, content):
        """What stands in place of `child`: itself processed, what it chooses, or nothing."""
        if not isinstance(child.tag, str):
            return [child]
        if child.tag == f"{{{MC}}}AlternateContent":
            chosen = next((c for c in child if c.tag == f"{{{MC}}}Choice"
                           and self._understood_choice(c)), None)
            if chosen is None:
                chosen = child.find(f"{{{MC}}}Fallback")
            inner = ignorable | self._namespaces(child, "Ignorable")
            return [n for c in (list(chosen) if chosen is not None else [])
                    for n in self._resolved(c, inner, content)]
        namespace, _, local = child.tag[1:].partition("}")
        if namespace not in self.understood and namespace in ignorable:
            if (namespace, local) in content or (namespace, "*") in content:
                return [n for c in list(child) for n in self._resolved(c, ignorable, content)]
            return []
        self._process(child, ignorable, content)
        return [child]

    # ---- validation

    def part_errors(self, data):
        """The (part kind, element, fault) errors of one part, or None when it is no
        WordprocessingML part."""
        etree = self.etree
        parser = etree.XMLParser(huge_tree=True, remove_blank_text=False, resolve_entities=False)
        root = etree.fromstring(data, parser)
        if not isinstance(root.tag, str) or not root.tag.startswith(f"{{{W}}}"):
            return None
        kind = root.tag.partition("}")[2]
        self._process(root, set(), set())
        errors = set()
        self.schema.validate(etree.ElementTree(root))
        for entry in self.schema.error_log:
            message = _qualified(entry.message)
            match = re.match(r"Element '([^']*)'(?:, attribute '([^']*)')?: (.*)", message, re.S)
            if match:
                element = match.group(1) + (f"@{match.group(2)}" if match.group(2) else "")
                errors.add((kind, element, match.group(3).strip()))
            else:
                errors.add((kind, "", message.strip()))
        return errors

    def package_errors(self, path):
        errors = set()
        try:
            with zipfile.ZipFile(path) as z:
                for name in z.namelist():
                    if not name.lower().endswith(".xml"):
                        continue
                    try:
                        found = self.part_errors(z.read(name))
                    except self.etree.XMLSyntaxError:
                        continue  # the package checks report what does not parse
                    if found:
                        errors |= found
        except (zipfile.BadZipFile, OSError):
            pass
        return sorted(errors)


def lxml_python():
    """An interpreter that has lxml, or None."""
    try:
        import lxml.etree  # noqa: F401
        return sys.executable
    except ImportError:
        pass
    for python in ("/usr/bin/python3", "python3"):
        if subprocess.run([python, "-c", "import lxml.etree"],
                          capture_output=True).returncode == 0:
            return python
    return None


def errors_of(schema_dir, paths):
    """{path: [(kind, element, fault), ...]} for every path, or None without lxml."""
    python = lxml_python()
    if python is None:
        return None
    if python == sys.executable:
        validator = Validator(schema_dir)
        return {str(p): validator.package_errors(p) for p in paths}
    proc = subprocess.run([python, __file__, str(schema_dir)] + [str(p) for p in paths],
                          capture_output=True, check=True)
    return {p: [tuple(e) for e in errors] for p, errors in json.loads(proc.stdout).items()}


def main():
    validator = Validator(sys.argv[1])
    print(json.dumps({p: validator.package_errors(p) for p in sys.argv[2:]}))


if __name__ == "__main__":
    main()
