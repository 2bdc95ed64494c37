// Reads and writes the codec's test streams with the runtime's own serialiser.
//   mcs -out:Chromwall.exe check.cs && mono Chromwall.exe tests/platform/formats/nrbf [FOLDER]
// prints, for each stream, whether it reads as the value that the codec's test means and whether the runtime writes it
// back alike; "own_" streams are the codec's own. With FOLDER it writes its own streams of those values there.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public struct SerializableVector3 {
    public float x, y, z;
    public SerializableVector3(float x, float y, float z) { this.x = x; this.y = y; this.z = z; }
}

namespace Sample {
[Serializable]
public class Track {
    public string Name;
    public bool Loops;
    public List<SerializableVector3> Points = new List<SerializableVector3>();
    public float[] Weights = new float[0];
}
}

static class Check {
    static byte[] FromHex(string text) {
        var digits = new string(text.Where(Uri.IsHexDigit).ToArray());
        return Enumerable.Range(0, digits.Length / 2).Select(i => Convert.ToByte(digits.Substring(2 * i, 2), 16)).ToArray();
    }

    static string Hex(byte[] bytes) { return BitConverter.ToString(bytes).Replace("-", "").ToLower(); }

    static string Show(object value) {
        if (value == null) return "null";
        if (value is string) return "\"" + value + "\"";
        if (value is float) return ((float)value).ToString("R");
        if (value is SerializableVector3) { var v = (SerializableVector3)value; return "(" + v.x + "," + v.y + "," + v.z + ")"; }
        if (value is Sample.Track) { var t = (Sample.Track)value; return "Track{" + Show(t.Name) + "," + t.Loops + "," + Show(t.Points) + "," + Show(t.Weights) + "}"; }
        if (value is IDictionary) { var d = (IDictionary)value; return "{" + string.Join(",", d.Keys.Cast<object>().OrderBy(k => k).Select(k => Show(k) + ":" + Show(d[k]))) + "}"; }
        if (value is IEnumerable) return value.GetType().Name + "[" + string.Join(",", ((IEnumerable)value).Cast<object>().Select(Show)) + "]";
        return value.ToString();
    }

    static byte[] Write(object value) {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, value);
        return stream.ToArray();
    }

    static Sample.Track Full() {
        var t = new Sample.Track { Name = "café", Loops = true, Weights = new float[] { 0.5f, 2 } };
        t.Points.Add(new SerializableVector3(1, 2, 3));
        t.Points.Add(new SerializableVector3(4, 5, 6));
        return t;
    }

    static void Main(string[] args) {
        var values = new Dictionary<string, object> {
            { "list", new List<Sample.Track> { Full(), new Sample.Track() } },
            { "arguments", new object[] { 7, 0.25f, true, "crate", new Sample.Track[] { Full(), new Sample.Track() } } },
            { "dictionary", new Dictionary<string, string> { { "a", "1.png" }, { "b", "1.png" } } },
            { "empty_dictionary", new Dictionary<string, string>() },
        };
        foreach (var file in Directory.GetFiles(args[0], "*.hex").OrderBy(f => f)) {
            var bytes = FromHex(File.ReadAllText(file));
            var read = new BinaryFormatter().Deserialize(new MemoryStream(bytes));
            var name = Path.GetFileNameWithoutExtension(file);
            var key = name.StartsWith("own_") ? name.Substring(4) : name;
            var same = values.ContainsKey(key) && Show(read) == Show(values[key]);
            var again = Hex(Write(read)) == Hex(bytes);
            Console.WriteLine("{0}: read {1}, written alike {2}: {3}", name, same ? "as meant" : "DIFFERENTLY", again, Show(read));
        }
        if (args.Length > 1) foreach (var pair in values) File.WriteAllText(Path.Combine(args[1], pair.Key + ".hex"), Hex(Write(pair.Value)));
    }
}
